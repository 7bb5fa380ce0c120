// From the login button's click to the lobby drawn with its online counts, on loopback against
// the stand-in centre: the real hall (offscreen) logs in, shows its main frame, loads the game
// list and asks for the counts; the time stops once the first count list is in the tree and
// the tree has been painted. The first run downloads the game list; later runs read it cached.
//
// The floor is set by the receiving thread, which waits 50 ms after each frame it dispatches:
// from the click three frames arrive on the login link before the counts can be shown (the
// login reply, the system notice, the first count page), so 3 x 50 ms.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "hall/app/ui/hall_runner.h"
#include "hall/lobby/ui/lobby_pane.h"
#include "hall/lobby/ui/lobby_tree_widget.h"
#include "tests/support/centre_process.h"
#include "tests/support/spin.h"

namespace {

constexpr int kRuns = 8;

QWidget* VisibleTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
    }
    return nullptr;
}

// True once the tree holds the first count list: program labels lose their trailing space.
bool CountsShown(hall::app::HallRunner& runner) {
    hall::lobby::LobbyPane* pane = runner.lobbyPane();
    if (!pane) return false;
    const auto& nodes = pane->controller().model().nodes();
    bool anyProgram = false;
    for (const auto& node : nodes) {
        if (node.kind != hall::lobby::NodeKind::Program) continue;
        anyProgram = true;
        if (node.label.endsWith(u' ')) return false;
    }
    return anyProgram;
}

struct RunTimes {
    double frameShown = -1;  // the main frame with the lobby pane exists
    double counts = -1;      // the tree painted with its first count list
};

// One login; milliseconds from the click, counts -1 on failure.
RunTimes OneRun(const QString& webBase, const QString& programFolder,
                const QString& currentFolder) {
    hall::app::HallOptions options;
    options.webBase = webBase;
    options.programFolder = programFolder;
    options.currentFolder = currentFolder;
    options.webView = false;
    // The login's system notice is closed at once: its count-down is the user's, not the hall's.
    options.notices.responder = [](const NoticeOptions&) { return int(QDialog::Rejected); };
    options.notices.linkOpener = [](const QString&) { return false; };
    options.messageSink = [](const QString& text, hall::login::MessageIcon) {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
    };
    hall::app::HallRunner runner(options);

    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = VisibleTopLevel("loginDialog");
        if (!dialog) return;
        poll.stop();
        dialog->findChild<QComboBox*>(QStringLiteral("account"))
            ->setEditText(QStringLiteral("player0"));
        dialog->findChild<QLineEdit*>(QStringLiteral("password"))
            ->setText(QStringLiteral("Play2026ok"));
        clock.start();
        dialog->findChild<QPushButton*>(QStringLiteral("loginButton"))->click();
    });
    poll.start();
    // The counts may arrive while a dialog of the start-up still runs its own loop: the check
    // runs from a timer, so it is made whichever loop is running.
    RunTimes times;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!clock.isValid() || !runner.lobbyPane()) return;
        if (times.frameShown < 0) times.frameShown = clock.nsecsElapsed() / 1e6;
        if (!CountsShown(runner)) return;
        runner.lobbyPane()->tree()->viewport()->repaint();
        times.counts = clock.nsecsElapsed() / 1e6;
        watch.stop();
    });
    watch.start();
    if (!runner.start()) return {};
    if (!test_support::SpinUntil([&] { return times.counts >= 0; }, 20000)) return {};
    runner.shutdown();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime, program, current;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);

    test_support::CentreProcess centre;
    if (!centre.start(QStringLiteral(CENTRE_PROGRAM), QStringLiteral(ASSETS_DIR))) {
        std::fprintf(stderr, "centre: %s\n", qPrintable(centre.errorText()));
        return 1;
    }
    std::vector<double> cached, frames;
    double first = 0;
    for (int i = 0; i < kRuns; ++i) {
        const RunTimes times = OneRun(centre.webBase(), program.path() + u'/', current.path());
        if (times.counts < 0) {
            std::fprintf(stderr, "run %d failed\n", i);
            return 1;
        }
        if (i == 0) {
            first = times.counts;
        } else {
            cached.push_back(times.counts);
            frames.push_back(times.frameShown);
        }
    }
    std::sort(cached.begin(), cached.end());
    std::sort(frames.begin(), frames.end());
    const double floorMs = 3 * 50.0;
    std::printf("login click to lobby with counts (ms): first run %.1f (list downloaded)\n", first);
    std::printf("  cached list, %zu runs: min %.1f median %.1f max %.1f\n", cached.size(),
                cached.front(), cached[cached.size() / 2], cached.back());
    std::printf("  of which the main frame shown (median): %.1f\n", frames[frames.size() / 2]);
    std::printf("  pacing floor %.0f ms: median is %.2f x the floor\n", floorMs,
                cached[cached.size() / 2] / floorMs);
    return 0;
}
