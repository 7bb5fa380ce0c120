// The chat pane's output under a busy room: 10,000 lines of mixed kinds appended to the output
// (as the pane shows them, offscreen, at a pane's size). Reports the time per line, and the
// process's resident memory once the history bound holds: after the first 10,000 lines and
// again after 10,000 more, which should add next to nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <memory>

#include "hall/chat/logic/chat_lines.h"
#include "hall/chat/ui/chat_output.h"

namespace {

using namespace hall::chat;

constexpr int kLines = 10'000;

// Resident set size in KiB, from /proc.
double ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// A realistic mix: ordinary chat (some with links), calls, notices, loudspeaker lines.
std::vector<StyledLine> Lines() {
    std::vector<StyledLine> lines;
    for (int i = 0; i < 64; ++i) {
        const QString name = QStringLiteral("玩家%1").arg(i);
        const QString text =
            i % 8 == 0 ? QStringLiteral("看这里 http://example.com/page%1 有新活动").arg(i)
                       : QStringLiteral("这一局打得真不错，再来一局吧！%1").arg(i);
        const LineKind kind = static_cast<LineKind>(i % 7);
        lines.push_back(PaneLine(name, text, kind, 0x00AA00));
    }
    return lines;
}

void AppendLines(ChatOutput& output, const std::vector<StyledLine>& lines, int count) {
    for (int i = 0; i < count; ++i) output.appendLine(lines[i % lines.size()]);
}

void BM_AppendTenThousandLines(benchmark::State& state) {
    const std::vector<StyledLine> lines = Lines();
    double afterFirst = 0, afterSecond = 0, before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto output = std::make_unique<ChatOutput>([](const QString&) {});
        output->resize(600, 200);
        output->show();
        QApplication::processEvents();
        before = ResidentKb();
        state.ResumeTiming();

        AppendLines(*output, lines, kLines);
        QApplication::processEvents();  // the pane repaints as it would on screen

        state.PauseTiming();
        afterFirst = ResidentKb();
        AppendLines(*output, lines, kLines);
        QApplication::processEvents();
        afterSecond = ResidentKb();
        benchmark::DoNotOptimize(output->document()->blockCount());
        output.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["us_per_line"] =
        benchmark::Counter(double(kLines) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
    state.counters["rss_kb_before"] = before;
    state.counters["rss_kb_after_10k"] = afterFirst;
    state.counters["rss_kb_after_20k"] = afterSecond;
}
BENCHMARK(BM_AppendTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
