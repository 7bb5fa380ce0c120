// The room's user list in a room of 2,000 users: a full rebuild of both lists (the sorted models
// alone, and with the pane's views attached and repainted), one user's figures changing, one
// status icon, and a header click. The rebuild's goal is 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "hall/room/ui/user_list_pane.h"
#include "hall/room/ui/user_list_table_view.h"

namespace {

using namespace hall::room;

constexpr int kUsers = 2000;

struct NoActions : RoomActions {
    void seatClicked(int, int) override {}
    void ownSeatClicked(int, int) override {}
    void readyPressed() override {}
    void userCommand(UserCommand, int32_t) override {}
};

// 2,000 users: every fifth a member, a tenth of them friends, two staff names, mixed states.
void FillRoom(RoomModel& room) {
    RoomIdentity identity;
    identity.kind = 0;
    identity.tableCount = 500;
    room.open(identity);
    room.own.number = 1;
    room.own.name = QStringLiteral("自己");
    std::vector<int32_t> friends;
    for (int i = 0; i < kUsers; ++i) {
        RoomUser user;
        user.number = 10000 + i;
        user.name = i == 7   ? QStringLiteral("游戏管理员")
                    : i == 8 ? QStringLiteral("游戏客服")
                             : QStringLiteral("玩家%1").arg((i * 7919) % 100000);
        user.levelTitle = QStringLiteral("级别%1").arg(i % 12);
        user.silver = (i * 104729) % 1000000;
        user.rating = i % 3000;
        user.score = i % 500;
        user.wins = i % 200, user.losses = i % 150, user.draws = i % 40;
        user.vip = uint8_t(i % 5 == 0 ? 1 + (i / 5) % 4 : 0);
        user.status = 1 + i % 4;
        user.table = user.status == 1 ? -1 : i % 500;
        room.users.put(user);
        if (i % 10 == 0) friends.push_back(user.number);
    }
    room.friends.replace(friends);
}

void BM_RebuildModels(benchmark::State& s) {
    RoomModel room;
    FillRoom(room);
    UserListPresenter list(room);
    for (auto _ : s) {
        list.rebuildUserList();
        benchmark::DoNotOptimize(list.allPlayersSorted().rowCount());
    }
    s.counters["rows"] = double(list.allPlayersSorted().rowCount());
}
BENCHMARK(BM_RebuildModels)->Unit(benchmark::kMillisecond);

// The pane as the room shows it: rebuild, then the visible list repainted.
void BM_RebuildPaneAndPaint(benchmark::State& s) {
    RoomModel room;
    FillRoom(room);
    NoActions actions;
    UserListPane pane(room, actions);
    pane.resize(420, 700);
    pane.show();
    QApplication::processEvents();
    for (auto _ : s) {
        pane.rebuildUserList();
        pane.allPlayersList()->viewport()->repaint();
    }
}
BENCHMARK(BM_RebuildPaneAndPaint)->Unit(benchmark::kMillisecond);

struct ShownPane {
    RoomModel room;
    NoActions actions;
    UserListPane pane{room, actions};
    ShownPane() {
        FillRoom(room);
        pane.resize(420, 700);
        pane.show();
        pane.rebuildUserList();
        QApplication::processEvents();
    }
};

// One user's figures change (the last user in the map order is the worst case for the scan).
void BM_AddOrUpdateUserRow(benchmark::State& s) {
    ShownPane shown;
    int32_t silver = 0;
    for (auto _ : s) {
        shown.room.users.update(10000 + kUsers - 1, [&](RoomUser& u) { u.silver = ++silver; });
        shown.pane.addOrUpdateUserRow(10000 + kUsers - 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AddOrUpdateUserRow)->Unit(benchmark::kMicrosecond);

void BM_SetStatusIcon(benchmark::State& s) {
    ShownPane shown;
    int32_t status = 1;
    for (auto _ : s) {
        status = status % 4 + 1;
        shown.room.users.update(10000 + kUsers - 1, [&](RoomUser& u) { u.status = status; });
        shown.pane.setStatusIcon(10000 + kUsers - 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SetStatusIcon)->Unit(benchmark::kMicrosecond);

void BM_HeaderClickSilver(benchmark::State& s) {
    ShownPane shown;
    for (auto _ : s) {
        shown.pane.presenter().allPlayersSorted().sortByHeader(all_col::kSilver);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_HeaderClickSilver)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
