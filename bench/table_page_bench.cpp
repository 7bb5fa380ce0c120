// The room's table page with 500 tables, drawn offscreen with the generated pictures: a full
// paint of the visible grid (goal 8 ms) and one seat event to its repaint (goal 1 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "hall/room/ui/table_page.h"

namespace {

using namespace hall::room;

constexpr int kTables = 500;
const QString kHall = QStringLiteral(ASSETS_DIR "/hall");

struct NoActions : RoomActions {
    void seatClicked(int, int) override {}
    void ownSeatClicked(int, int) override {}
    void readyPressed() override {}
    void userCommand(UserCommand, int32_t) override {}
};

// A busy room: most seats taken, every state, passwords, friends, black list and VIP tiers.
void FillRoom(RoomModel& model) {
    model.own.number = 12345;
    model.own.name = model.own.nickname = QStringLiteral("自己");
    model.own.vip = 4;
    RoomIdentity room;
    room.game = 2;
    room.kind = 0;
    room.tableCount = kTables;
    model.open(room);
    for (int t = 0; t < kTables; ++t) {
        TableRecord& table = model.tables[size_t(t)];
        if (t % 5 == 1) table.password = QStringLiteral("pw");
        for (int s = 0; s < 4; ++s) {
            if ((t + s) % 7 == 3) continue;  // a free seat now and then
            SeatRecord& seat = table.seats[size_t(s)];
            const int user = 100000 + t * 10 + s;
            seat.occupant = QString::number(user);
            seat.nickname = QStringLiteral("玩家%1").arg(user);
            seat.face = QString::number(1 + (t * 4 + s) % 134);
            seat.state =
                t % 3 == 0 ? SeatState::kPlaying : (s % 2 ? SeatState::kReady : SeatState::kSeated);
            seat.vip = uint8_t((t + s) % 5);
            if (s == 1 && t % 4 == 0) model.addFriend(user);
            if (s == 2 && t % 6 == 0) model.addBlack(user);
        }
    }
    model.tables[7].seats[2].occupant = QString::number(model.own.number);
}

struct Page {
    RoomModel model;
    NoActions actions;
    std::unique_ptr<TablePage> page;
    Page() {
        FillRoom(model);
        TablePageConfig config;
        config.pictureFolder = kHall;
        config.tablePosPath = kHall + "/tablepos.ini";
        config.seatsPerTable = [](int) { return 4; };
        page = std::make_unique<TablePage>(model, actions, config);
        page->resize(1000, 760);
        page->show();
    }
};

void BM_FullPaintOfVisibleGrid(benchmark::State& state) {
    Page p;
    QImage image(p.page->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const QRect all = image.rect();
    {  // the first paint decodes the pictures once; the page keeps them
        QPainter warm(&image);
        p.page->paintArea(warm, all);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        p.page->paintArea(painter, all);
    }
    state.counters["cells"] =
        p.page->grid().lastVisibleTable() - p.page->grid().firstVisibleTable() + 1;
}
BENCHMARK(BM_FullPaintOfVisibleGrid)->Unit(benchmark::kMillisecond);

// A seat changes state (as a seat message does) and the page redraws that cell's area.
void BM_SeatEventToRepaint(benchmark::State& state) {
    Page p;
    QImage image(p.page->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&image);
        p.page->paintArea(warm, image.rect());
    }
    const int table = 8;
    int flip = 0;
    for (auto _ : state) {
        SeatRecord& seat = p.model.tables[table].seats[1];
        seat.state = (++flip % 2) ? SeatState::kReady : SeatState::kSeated;
        p.page->redrawTable(table);
        const QRect dirty = p.page->grid().cellRect(table);
        QPainter painter(&image);
        painter.setClipRect(dirty);
        p.page->paintArea(painter, dirty);
    }
}
BENCHMARK(BM_SeatEventToRepaint)->Unit(benchmark::kMicrosecond);

// The same through the widget's own paint event: the cell's area rendered from the viewport.
void BM_SeatEventToWidgetPaint(benchmark::State& state) {
    Page p;
    p.page->viewport()->grab();
    const int table = 8;
    int flip = 0;
    for (auto _ : state) {
        SeatRecord& seat = p.model.tables[table].seats[1];
        seat.state = (++flip % 2) ? SeatState::kReady : SeatState::kSeated;
        p.page->redrawTable(table);
        benchmark::DoNotOptimize(p.page->viewport()->grab(p.page->grid().cellRect(table)));
    }
}
BENCHMARK(BM_SeatEventToWidgetPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
