// The lobby tree against the largest game list the file can hold (255 games, 255 servers, 255
// rooms, 255 programs, 99 categories): building the tree (model and widget), and one complete
// online-count refresh arriving as count pages (message 102), each against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "hall/lobby/ui/lobby_tree_widget.h"
#include "net/messages/lobby.h"

namespace {

using namespace hall::lobby;

// Satisfies the controller's frame port with no frame at all: every call is ignored, and
// userSeated always answers false.
struct NoFrame : FramePort {
    void enterRoomLayout(int, int, int, int) override {}
    void setLobbyMode(int) override {}
    void showPage(const QString&) override {}
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return false; }
    void showOwnSilver(int64_t) override {}
};
// Reports every game as not installed and every version as current, and ignores every install,
// update and start request, so nothing the controller does can launch another program.
struct NoPrograms : ProgramPort {
    bool isInstalled(const gamelist::GameEntry&) const override { return false; }
    bool isCurrent(const gamelist::GameEntry&, const std::string&) const override { return true; }
    void offerInstall(const gamelist::GameEntry&, bool) override {}
    void offerUpdate(const gamelist::GameEntry&) override {}
    void openProgramEntry(const gamelist::ProgramEntry&) override {}
    void startGame(const GameStart&) override {}
    void startServiceCentre(int) override {}
};
// Drops messages, notices, connection state and selection changes, so the controller runs with no
// visible view.
struct NoView : LobbyView {
    void showMessage(const QString&, hall::MessageIcon) override {}
    void showNotice(const LobbyNotice&) override {}
    void setConnecting(bool) override {}
    void selectKey(int) override {}
};

// Every section at its limit; games spread over the categories, one server and one room each.
gamelist::GameList FullList() {
    gamelist::GameList list;
    // Category 0 comes first, then categories 1 through 99 are added in order.
    list.categories.push_back({0, "游戏大厅"});
    for (int c = 1; c < 100; ++c)
        list.categories.push_back({uint8_t(c), "分类" + std::to_string(c)});
    for (int i = 1; i <= 255; ++i) {
        gamelist::GameEntry g;
        g.id = uint8_t(i);
        g.name = "游戏" + std::to_string(i);
        // 1 + i % 99 keeps every game out of category 0 and cycles through 1..99: game 98 goes to
        // 99, game 99 to 1, game 100 to 2 and game 255 to 58.
        g.categoryId = uint8_t(1 + i % 99);
        g.programPath = "\\games\\g" + std::to_string(i) + ".exe";
        list.games.push_back(g);
        list.servers.push_back({uint8_t(i), 1, "一区", "127.0.0.1", 0, 5000, "1,70,0,1", 0});
        list.rooms.push_back({uint8_t(i), 1, uint16_t(1 + i % 99), "房间", 20, 0, 0, 0});
        list.programs.push_back(
            {uint8_t(i), "程序" + std::to_string(i), uint8_t(1 + i % 99), "", 2, "http://x"});
    }
    return list;
}

// The count list as the server pages it: as many entries as fit one 1000-byte message.
std::vector<net::Packet> CountPages(const gamelist::GameList& list) {
    // With the 510 counts built below, this gives 6 pages: five of 95 entries and a last one of
    // 35.
    constexpr size_t kPerPage = 95;  // 2 + 10 x 96 bytes after the header
    std::vector<net::lobby::RoomCount> all;
    // Gives one count of 7 for every listed room, keyed by that room's game, server and room ids.
    for (const auto& r : list.rooms)
        all.push_back({int16_t(r.gameId), 0, int16_t(r.serverId), int16_t(r.roomId), 7});
    // Adds a count of 1 for room 99 on server 1 of each game, bringing the list to 255 + 255 = 510
    // entries.
    for (int g = 1; g <= 255; ++g) all.push_back({int16_t(g), 0, 1, 99, 1});  // unlisted rooms
    // Ceiling division: (510 + 94) / 95 = 6.
    const int16_t pages = int16_t((all.size() + kPerPage - 1) / kPerPage);
    std::vector<net::Packet> out;
    for (int16_t p = 0; p < pages; ++p) {
        net::lobby::CountPageValues page;
        page.pageCount = pages;
        page.pageNumber = int16_t(p + 1);
        // Page p is 0-based here but numbered p + 1 on the wire, and it takes entries from p * 95
        // up to, but not including, the end of the list or (p + 1) * 95, whichever comes first.
        for (size_t i = p * kPerPage; i < std::min(all.size(), (p + 1) * kPerPage); ++i)
            page.counts.push_back(all[i]);
        // Packing the header and then reading it back from a received copy hands the controller
        // packets in the shape a receiving thread delivers, with no cipher step involved.
        net::CountPage layout = net::lobby::ToLayout(page);
        layout.packHeader();
        net::Packet received;
        received.copyReceived(layout);
        received.unpackHeader();
        out.push_back(received);
    }
    return out;
}

// Members are initialised in declaration order, so the controller may take references to the
// session, state, catalogue and ports declared above it, and the tree may take the controller.
struct Lobby {
    net::NetSession session;
    hall::app::HallState state;
    GameCatalogue catalogue;
    NoFrame frame;
    NoPrograms programs;
    NoView view;
    LobbyController controller{session, state, catalogue, frame, programs, view, {}};
    LobbyTreeWidget tree{controller, "/nonexistent/", "/nonexistent/"};
};

// The catalogue is filled once outside the loop, so only the model rebuild is timed, and the nodes
// counter reports how many nodes the full list produces.
void BM_TreeBuildModelOnly(benchmark::State& s) {
    GameCatalogue catalogue;
    catalogue.setList(FullList());
    LobbyTreeModel model(catalogue);
    for (auto _ : s) {
        model.build();
        benchmark::DoNotOptimize(model.nodes().size());
    }
    s.counters["nodes"] = double(model.nodes().size());
}
BENCHMARK(BM_TreeBuildModelOnly)->Unit(benchmark::kMicrosecond);

// The list is copied into the catalogue inside the timed loop, so each iteration times that copy,
// the model rebuild and the widget's update together.
void BM_TreeBuildWithWidget(benchmark::State& s) {
    Lobby lobby;
    const gamelist::GameList list = FullList();
    for (auto _ : s) {
        lobby.catalogue.setList(list);
        lobby.controller.model().build();  // the widget mirrors it
        benchmark::DoNotOptimize(lobby.tree.topLevelItemCount());
    }
}
BENCHMARK(BM_TreeBuildWithWidget)->Unit(benchmark::kMillisecond);

// The tree is built once before timing, and each iteration feeds every page in order, so one
// iteration is one complete refresh of all 510 counts.
void BM_CountRefreshFromPages(benchmark::State& s) {
    Lobby lobby;
    lobby.catalogue.setList(FullList());
    lobby.controller.model().build();
    const std::vector<net::Packet> pages = CountPages(lobby.catalogue.list());
    for (auto _ : s) {
        for (const net::Packet& p : pages) lobby.controller.handlePacket(p);
    }
    s.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_CountRefreshFromPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, and the QApplication must exist
    // before any benchmark constructs a LobbyTreeWidget.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
