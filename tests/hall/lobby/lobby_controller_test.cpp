// The lobby controller with fake ports and view: room entry against a small fake game server
// on loopback (game-server login, room request, chat link), its refusals and failures, leaving,
// the count pages, the notices, the stored settings, the start message, the own silver and the
// tree actions.
#include "hall/lobby/logic/lobby_controller.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "hall/lobby/logic/lobby_texts.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"
#include "net/service/service_messages.h"
#include "platform/gbk_text.h"
#include "tests/hall/lobby/lobby_fixtures.h"
#include "tests/net/net_test_support.h"
#include "tests/support/fake_clock.h"
#include "tests/support/spin.h"

namespace hall::lobby {
namespace {

using namespace std::chrono_literals;

// Records the rooms entered as {server, room, game, kind}, the pages shown and the silver values
// shown; userSeated returns the seated flag.
struct FakeFrame : FramePort {
    void enterRoomLayout(int server, int room, int game, int roomKind) override {
        entered.push_back({server, room, game, roomKind});
    }
    void setLobbyMode(int) override {}
    void showPage(const QString& url) override { pages << url; }
    void addSystemLine(const QString&) override {}
    bool userSeated() const override { return seated; }
    void showOwnSilver(int64_t silver) override { silverShown.push_back(silver); }
    std::vector<std::array<int, 4>> entered;
    std::vector<int64_t> silverShown;
    QStringList pages;
    bool seated = false;
};

// isInstalled answers with the installed flag. isCurrent records each version it is asked about
// and answers true only for an exact match with currentVersion. The offers are recorded as short
// texts.
struct FakePrograms : ProgramPort {
    bool isInstalled(const gamelist::GameEntry&) const override { return installed; }
    bool isCurrent(const gamelist::GameEntry&, const std::string& version) const override {
        versionsAsked.push_back(version);
        return version == currentVersion;
    }
    void offerInstall(const gamelist::GameEntry& g, bool ask) override {
        // The second number is the ask flag as 1 or 0.
        calls << QStringLiteral("install %1 %2").arg(g.id).arg(ask);
    }
    void offerUpdate(const gamelist::GameEntry& g) override {
        calls << QStringLiteral("update %1").arg(g.id);
    }
    void openProgramEntry(const gamelist::ProgramEntry& p) override {
        calls << QStringLiteral("program %1").arg(p.id);
    }
    void startGame(const GameStart& s) override { starts.push_back(s); }
    void startServiceCentre(int) override {}
    bool installed = true;
    std::string currentVersion = "1,70,0,1";
    // mutable because isCurrent is const but records what it was asked.
    mutable std::vector<std::string> versionsAsked;
    QStringList calls;
    std::vector<GameStart> starts;
};

// Records messages, notices, the connecting indicator's on/off sequence and the keys selected.
struct FakeView : LobbyView {
    void showMessage(const QString& text, MessageIcon) override { messages << text; }
    void showNotice(const LobbyNotice& n) override { notices.push_back(n); }
    void setConnecting(bool shown) override { connecting.push_back(shown); }
    void selectKey(int key) override { selected.push_back(key); }
    QStringList messages;
    std::vector<LobbyNotice> notices;
    std::vector<bool> connecting;
    std::vector<int> selected;
};

// A loopback listener on a free port.
class Listener {
  public:
    // sin_port stays 0 from value-initialisation, so the system picks a free port, which
    // getsockname then reads back.
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() {
        for (int fd : accepted_) close(fd);
        close(fd_);
    }
    int port() const { return port_; }
    // Waits up to timeoutMs for a connection and returns -1 if none comes. Accepted sockets are
    // kept so the destructor closes them.
    int accept(int timeoutMs = 5000) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1) return -1;
        accepted_.push_back(::accept(fd_, nullptr, nullptr));
        return accepted_.back();
    }

  private:
    int fd_ = -1, port_ = 0;
    std::vector<int> accepted_;
};

// Sets the route slot, then packs the header and enciphers, in that order. It returns true only
// when the whole message length was sent within 1000 ms.
template <class M>
bool Send(int fd, M message, uint8_t slot) {
    message.routeSlot = slot;
    message.packHeader();
    message.encipher();
    int err = 0;
    return net::SendFrame(fd, message.wire, message.length, 1000, &err) == message.length;
}

// The game server's side of one room entry: 136 -> 137 (result, version), then 31 -> 69.
class FakeGameServer {
  public:
    // The login result, the version and the entry reply text are the three answers a test can
    // change before start().
    uint8_t loginResult = net::login::kAccepted;
    std::string gameVersion = "1,70,0,1";
    std::string enterText = "1";              // GBK
    // Written on the server thread; read only after join(), so it needs no lock.
    std::optional<net::Packet> enterRequest;  // read it after join()
    std::atomic<bool> finished{false};

    // Resets the results, so the same server can serve several entries in a row, as the refusal
    // test does.
    void start() {
        enterRequest.reset();
        finished = false;
        // finished is set after run() returns on every path, so a test can wait for it even when
        // run gives up early.
        thread_ = std::thread([this] {
            run();
            finished = true;
        });
    }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    ~FakeGameServer() { join(); }
    Listener game, chat;

  private:
    void run() {
        const int link = game.accept();
        auto login = net::testing_support::ReadPacket(link);
        // Only a login packet, type 136, gets a reply; anything else ends the run with no entry
        // request recorded.
        if (!login || login->type != 136) return;
        net::game_login::Reply reply{loginResult, gameVersion, {}};
        Send(link, net::game_login::ToLayout(reply), 0);
        // Reads up to ten packets, and the first of type 31 gets the room-entry reply. If a read
        // times out after 2000 ms, or none of the ten is type 31, no request is recorded.
        for (int i = 0; i < 10; ++i) {  // heartbeats may come first
            auto p = net::testing_support::ReadPacket(link, 2000);
            if (!p) return;
            if (p->type != 31) continue;
            enterRequest = p;
            net::room_entry::Reply result{enterText};
            // The reply goes back with the request's own route slot.
            Send(link, net::room_entry::ToLayout(result), p->routeSlot);
            return;
        }
    }
    std::thread thread_;
};

// A message as the receiving thread hands it over: packed, with its length.
template <class M>
net::Packet Received(M message) {
    // Packs the header and copies the message as the receiving side would hold it, then unpacks
    // the header so type and length fields are set.
    message.packHeader();
    net::Packet packet;
    packet.copyReceived(message);
    packet.unpackHeader();  // the header fields, as Dispatch leaves them
    return packet;
}

class LobbyControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state.login.userNumber = 900123;
        state.login.accountName = QStringLiteral("玩家");
        state.login.password = QStringLiteral("pw");
        state.login.gender = 1;
        state.login.faceNumber = 44;
        // The chat link of a room entry connects to the fake server's chat listener.
        state.login.chatPort = server.chat.port();
        state.dirConfig.logWeb = QStringLiteral("http://web/lobby.html");
        gamelist::GameList list = testing::SmallList();
        // The first server's port is moved to the fake game server's listener so a room entry
        // connects there.
        list.servers[0].port = uint16_t(server.game.port());
        catalogue.setList(list);
        // Builds the tree from the catalogue; keys and labels cannot be looked up before this.
        controller.model().build();
    }
    // Stops the session's links and threads before the members they use are destroyed.
    void TearDown() override { session.Shutdown(); }

    // Runs a room entry of game 4, server 5, room 2 until the fake server is done.
    void enter() {
        server.start();
        controller.enterRoom(4, 5, 2);
        // Waits for the fake server to finish, then for the controller to leave Entering; each
        // wait is capped at 5 s.
        test_support::SpinUntil([&] { return server.finished.load(); }, 5000);
        server.join();
        test_support::SpinUntil(
            [&] { return controller.stage() != LobbyController::Stage::Entering; }, 5000);
    }
    QString labelOf(int key) {
        // Takes the first node carrying the key, so the key must exist in the tree.
        return controller.model().nodes()[size_t(controller.model().nodesWithKey(key)[0])].label;
    }

    test_support::FakeClock clock{5'000'000};
    net::NetSession session{clock, net::LinkTiming{1ms, 100, 3000}};
    app::HallState state;
    GameCatalogue catalogue;
    FakeFrame frame;
    FakePrograms programs;
    FakeView view;
    FakeGameServer server;
    // Declared last so every member it refers to is constructed before it.
    LobbyController controller{
        session, state, catalogue, frame, programs, view, {QStringLiteral("http://web"), {}}};
};

TEST_F(LobbyControllerTest, EntersTheRoomAfterTheWeakPasswordNoticeAndLeavesIt) {
    // The login is accepted with a notice, and entry goes on after the weak-password message.
    server.loginResult = net::login::kAcceptedWithNotice;
    enter();

    EXPECT_EQ(view.messages, QStringList{texts::kWeakPassword});
    ASSERT_TRUE(server.enterRequest);
    auto request = net::UnpackAs<net::Msg31>(*server.enterRequest);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->userNumber, 900123);
    // Among the seven integers are server 5, room 2 and the face number 44 from the login state.
    EXPECT_EQ(request->ints, (std::array<int32_t, 7>{1, 1, 5, 2, 0, 0, 44}));
    // The account name is sent as GBK; the password as given.
    EXPECT_EQ(FromGbk(request->first), "玩家");
    EXPECT_EQ(request->second, "pw");
    // The version returned by the server is checked against the installed program exactly once.
    EXPECT_EQ(programs.versionsAsked, std::vector<std::string>{"1,70,0,1"});

    ASSERT_EQ(controller.stage(), LobbyController::Stage::InRoom);
    // The room key packs game, server and room: 4 * 1000000 + 5 * 100 + 2 = 4000502.
    EXPECT_EQ(controller.currentRoomKey(), 4000502);
    // The fourth number, 5, is the kind of room 2 in SmallList.
    EXPECT_EQ(frame.entered, (std::vector<std::array<int, 4>>{{5, 2, 4, 5}}));
    EXPECT_EQ((std::array<int, 3>{state.currentGame, state.currentServer, state.currentRoom}),
              (std::array<int, 3>{4, 5, 2}));
    // The connecting indicator is shown once and hidden once.
    EXPECT_EQ(view.connecting, (std::vector<bool>{true, false}));
    const auto& nodes = controller.model().nodes();
    // The entered room's node switches to the current-room picture and switches back on leaving.
    EXPECT_EQ(nodes[size_t(controller.model().nodesWithKey(4000502)[0])].picture,
              kCurrentRoomPicture);
    EXPECT_TRUE(session.GameLinkRunning());
    EXPECT_TRUE(session.ChatLinkRunning());

    // A start for this server starts the game; one for another server does not.
    net::room_entry::GameStart other{1, 2, 6, 503, 0, {}}, ours{3, 1, 5, 502, 0, {}};
    controller.handlePacket(Received(net::room_entry::ToLayout(other)));
    controller.handlePacket(Received(net::room_entry::ToLayout(ours)));
    ASSERT_EQ(programs.starts.size(), 1u);
    EXPECT_EQ(programs.starts[0].table, 3);
    EXPECT_EQ(programs.starts[0].roomNumber, 502);

    // A count update relabels this game's room, its game and the root.
    net::room_entry::CountUpdate count{5, 2, 30, 7, 900124, false};
    controller.handlePacket(Received(net::room_entry::ToLayout(count)));
    EXPECT_EQ(labelOf(4000502), "高手场 (7)");
    // The game's label carries its rooms' sum, and the root carries the overall count.
    EXPECT_EQ(labelOf(1004), "跳棋 (7)");
    EXPECT_EQ(labelOf(0), "游戏大厅 (30)");

    // Selecting a game leaves the room.
    controller.selectionChanged(1007);
    EXPECT_EQ(frame.pages.last(), "http://web/client/gameinfo_7.html");
    EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);
    EXPECT_EQ(controller.currentRoomKey(), 0);
    EXPECT_EQ(nodes[size_t(controller.model().nodesWithKey(4000502)[0])].picture, kRoomPicture);
    EXPECT_FALSE(session.GameLinkRunning());
    EXPECT_FALSE(session.ChatLinkRunning());
    // No session thread is left running after the leave.
    EXPECT_EQ(session.NetRunning(), 0);
    controller.handlePacket(Received(net::room_entry::ToLayout(ours)));
    // Outside a room a start message is ignored.
    EXPECT_EQ(programs.starts.size(), 1u) << "no start outside a room";
}

TEST_F(LobbyControllerTest, RefusedEntryShowsTheServersTextAndLeaves) {
    // The server's text is split at '#' into the shown text and a link. Without a '#' the link is
    // "NULL".
    struct Case {
        std::string text;
        QString shown, link;
    } cases[] = {
        {ToGbk(QStringLiteral("房间已满#NULL")), QStringLiteral("房间已满"), "NULL"},
        {ToGbk(QStringLiteral("银子不够#http://web/pay")), QStringLiteral("银子不够"),
         "http://web/pay"},
        {ToGbk(QStringLiteral("没有这个房间")), QStringLiteral("没有这个房间"), "NULL"},
    };
    for (const Case& c : cases) {
        server.enterText = c.text;
        view.notices.clear();
        enter();
        ASSERT_EQ(view.notices.size(), 1u) << c.text;
        EXPECT_EQ(view.notices[0].text, c.shown);
        EXPECT_EQ(view.notices[0].link, c.link);
        // Each refusal notice counts down from 30 seconds.
        EXPECT_EQ(view.notices[0].countdownSeconds, 30);
        EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);
        EXPECT_FALSE(session.GameLinkRunning());
        EXPECT_FALSE(session.ChatLinkRunning());
    }
    // No refusal ever reached the room layout.
    EXPECT_TRUE(frame.entered.empty());
}

TEST_F(LobbyControllerTest, RefusedLoginOrOldProgramSendsNoRoomRequest) {
    // A result that is neither kAccepted nor kAcceptedWithNotice ends the entry with the
    // credentials message.
    server.loginResult = 2;
    server.start();
    controller.enterRoom(4, 5, 2);
    // Both the server's end and the message must be seen, because either may come first.
    test_support::SpinUntil([&] { return server.finished && !view.messages.isEmpty(); }, 5000);
    EXPECT_EQ(view.messages, QStringList{texts::kBadCredentials});
    EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);
    EXPECT_FALSE(session.GameLinkRunning());
    server.join();
    EXPECT_FALSE(server.enterRequest);

    FakeGameServer newer;
    // Differs from the installed 1,70,0,1, so the controller offers an update instead of
    // requesting the room.
    newer.gameVersion = "1,71,0,0";
    gamelist::GameList list = catalogue.list();
    // The catalogue now routes server 5 to the second fake server.
    list.servers[0].port = uint16_t(newer.game.port());
    catalogue.setList(list);
    newer.start();
    controller.enterRoom(4, 5, 2);
    test_support::SpinUntil([&] { return newer.finished && !programs.calls.isEmpty(); }, 5000);
    EXPECT_EQ(programs.calls, QStringList{"update 4"});
    EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);
    newer.join();
    EXPECT_FALSE(newer.enterRequest);
}

TEST_F(LobbyControllerTest, UnreachableServersGiveTheirTexts) {
    // The game server: nothing listens there any more.
    gamelist::GameList list = catalogue.list();
    int closedPort = 0;
    {
        // The listener is closed when this scope ends, so its port is not listening when used
        // below.
        Listener gone;
        closedPort = gone.port();
    }
    list.servers[0].port = uint16_t(closedPort);
    catalogue.setList(list);
    controller.enterRoom(4, 5, 2);
    // The failure is already reported when enterRoom returns: no spinning happens before this
    // check.
    EXPECT_EQ(view.messages, QStringList{texts::kConnectGameFailed});
    EXPECT_EQ(view.connecting, (std::vector<bool>{true, false}));
    EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);

    // The chat server: the entry goes on without it.
    view.messages.clear();
    // Restores the working game server and rebuilds the tree from the changed list.
    list.servers[0].port = uint16_t(server.game.port());
    catalogue.setList(list);
    controller.model().build();
    // Only the chat port is now closed; entry still completes without a chat link.
    state.login.chatPort = closedPort;
    enter();
    EXPECT_EQ(view.messages, QStringList{texts::kConnectChatFailed});
    EXPECT_EQ(controller.stage(), LobbyController::Stage::InRoom);
    EXPECT_FALSE(session.ChatLinkRunning());
}

TEST_F(LobbyControllerTest, CountPagesRefreshWhenThePageCountIsReached) {
    // Builds a count page as it would arrive: page number, page count and room counts.
    auto page = [](int16_t number, int16_t count, std::vector<net::lobby::RoomCount> counts) {
        net::lobby::CountPageValues p;
        p.pageNumber = number;
        p.pageCount = count;
        p.counts = std::move(counts);
        return Received(net::lobby::ToLayout(p));
    };
    // Game 4, server 5, room 1 with 10 players, held until the page count is reached.
    controller.handlePacket(page(1, 2, {{4, 1, 5, 1, 10}}));
    EXPECT_EQ(labelOf(4000501), "休闲场 (0)") << "not before the last page";
    controller.handlePacket(page(2, 2, {}));  // the header only: adds nothing, completes
    EXPECT_EQ(labelOf(4000501), "休闲场 (10)");
    // Program entries keep their plain label without a count.
    EXPECT_EQ(labelOf(2009), "服务中心");
    // A sequence that does not start with page 1 adds to what was collected.
    controller.handlePacket(page(2, 2, {{4, 1, 5, 2, 3}}));
    EXPECT_EQ(labelOf(4000501), "休闲场 (10)");
    EXPECT_EQ(labelOf(4000502), "高手场 (3)");
    // The root sums everything collected: 10 + 3 = 13.
    EXPECT_EQ(labelOf(0), "游戏大厅 (13)");
    // Page 1 starts afresh.
    controller.handlePacket(page(1, 1, {{7, 2, 1, 3, 2}}));
    // Page 1 discards what was collected before, so only this page's 2 remains.
    EXPECT_EQ(labelOf(0), "游戏大厅 (2)");
}

TEST_F(LobbyControllerTest, NoticesAndStoredSettings) {
    struct Case {
        std::string link, text;
        QString shownText, shownLink;
    } cases[] = {
        {"", "", texts::kDefaultNotice, "http://web/"},
        {"NULL", ToGbk(QStringLiteral("停机维护#今晚十点")), QStringLiteral("停机维护\n今晚十点"),
         "NULL"},
        {"http://web/news", "x", "x", "http://web/news"},
    };
    for (const Case& c : cases) {
        view.notices.clear();
        controller.handlePacket(Received(net::lobby::ToLayout(net::lobby::Notice{c.link, c.text})));
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(view.notices[0].text, c.shownText);
        EXPECT_EQ(view.notices[0].link, c.shownLink);
        EXPECT_EQ(view.notices[0].countdownSeconds, 30);
    }

    // The three flags are stored as given, and the GBK text is stored decoded.
    net::room_entry::StoredSettings stored{{1, 0, 7}, ToGbk(QStringLiteral("Q键"))};
    controller.handlePacket(Received(net::room_entry::ToLayout(stored)));
    EXPECT_EQ(state.settingFlags, (std::array<int32_t, 3>{1, 0, 7}));
    EXPECT_EQ(state.settingText, QStringLiteral("Q键"));

    // A packet whose body does not unpack changes nothing.
    net::Packet broken;
    // A system notice header followed by a lone int16 is too short to unpack as a notice.
    broken.type = net::msg::kSystemNotice;
    broken.packHeader();
    broken.putInt16(500);
    view.notices.clear();
    controller.handlePacket(broken);
    EXPECT_TRUE(view.notices.empty());
}

TEST_F(LobbyControllerTest, OwnSilverFollowsTheWalletExceptInRoomsOfKindsTwoAndThree) {
    struct Case {
        const char* what;
        int32_t user;
        // A nonzero room puts state in game 4, server 5, room 1, whose kind is set from the case.
        int room;  // a room of game 4 on server 5, given the kind below; 0: in no room
        uint8_t kind;
        bool taken;
    } cases[] = {
        {"own, no room", 900123, 0, 2, true}, {"another user", 900124, 1, 0, false},
        {"own, kind 0", 900123, 1, 0, true},  {"own, kind 2", 900123, 1, 2, false},
        {"own, kind 3", 900123, 1, 3, false}, {"own, kind 5", 900123, 1, 5, true},
    };
    for (const Case& c : cases) {
        gamelist::GameList list = catalogue.list();
        // rooms[0] is room 1 of game 4 on server 5 in SmallList.
        list.rooms[0].roomKind = c.kind;  // game 4, server 5, room 1
        catalogue.setList(list);
        state.currentGame = c.room ? 4 : 0;
        state.currentServer = c.room ? 5 : 0;
        state.currentRoom = c.room;
        // Reset each pass, so the check tells whether this update was taken.
        state.login.silver = 100;
        frame.silverShown.clear();
        controller.handlePacket(
            Received(net::service::ToLayout(net::service::SilverUpdate{c.user, 4321})));
        // Only the own user's update is taken, and not while in a room of kind 2 or 3.
        EXPECT_EQ(state.login.silver, c.taken ? 4321 : 100) << c.what;
        EXPECT_EQ(frame.silverShown, c.taken ? std::vector<int64_t>{4321} : std::vector<int64_t>{})
            << c.what;
    }

    // A message whose body does not unpack changes nothing.
    state.currentGame = state.currentServer = state.currentRoom = 0;
    state.login.silver = 100;
    net::Packet broken;
    broken.type = net::service::msg::kSilverUpdate;
    broken.packHeader();
    // A lone int16 after the header is too short to unpack as a silver update.
    broken.putInt16(3);
    frame.silverShown.clear();
    controller.handlePacket(broken);
    EXPECT_EQ(state.login.silver, 100);
    EXPECT_TRUE(frame.silverShown.empty());
}

TEST_F(LobbyControllerTest, TreeActions) {
    // A room of a game that is not installed, then of an old program: no entry.
    programs.installed = false;
    // A room of an uninstalled game offers the install with ask set.
    controller.doubleClicked(4000501);
    programs.installed = true;
    programs.currentVersion = "9,9,9,9";
    // A program that is not current gets an update offer, and no entry is started.
    controller.doubleClicked(4000501);
    EXPECT_EQ(programs.calls, (QStringList{"install 4 1", "update 4"}));
    EXPECT_EQ(controller.stage(), LobbyController::Stage::NoRoom);

    // Games, programs and the root.
    programs.calls.clear();
    programs.installed = false;
    // The game node offers the install, 2009 opens program 9, category 1 does nothing, 2003 shows
    // its page and the root shows logWeb.
    controller.doubleClicked(1004);
    controller.doubleClicked(2009);
    controller.doubleClicked(1);  // a category: nothing
    controller.doubleClicked(2003);
    controller.doubleClicked(0);
    EXPECT_EQ(programs.calls, (QStringList{"install 4 1", "program 9"}));
    // The page entry's address carries the account name and password from the login state.
    EXPECT_EQ(frame.pages, (QStringList{"http://help/x ?type=client&username= 玩家 &userpass= pw",
                                        "http://web/lobby.html"}));

    // Selecting a game shows its page and makes it current; right-click offers the download.
    frame.pages.clear();
    controller.selectionChanged(1007);
    EXPECT_EQ(frame.pages, QStringList{"http://web/client/gameinfo_7.html"});
    // Right-click is accepted on game nodes and refused on rooms.
    EXPECT_TRUE(controller.rightClicked(1004));
    EXPECT_FALSE(controller.rightClicked(4000501));
    controller.downloadLatest();
    // The right-clicked game 4 is the one downloadLatest offers, this time with ask 0.
    EXPECT_EQ(programs.calls.last(), "install 4 0");

    // In no room, the login server's link (still delivering the counts) is left alone.
    ASSERT_EQ(session.ConnectGame("127.0.0.1", server.game.port()), net::LinkResult::kOk);
    ASSERT_EQ(session.StartGameThreads(), net::LinkResult::kOk);
    controller.selectionChanged(1004);
    controller.doubleClicked(0);
    // With no room, selecting a game or double-clicking the root keeps that link running.
    EXPECT_TRUE(session.GameLinkRunning());

    // Seated: the root, a page entry and a game selection are refused.
    frame.seated = true;
    frame.pages.clear();
    controller.doubleClicked(0);
    controller.doubleClicked(2003);
    controller.selectionChanged(1004);
    // Each of the three actions is refused with the stand-up message, and no page is shown.
    EXPECT_EQ(view.messages, QStringList(3, texts::kStandUpFirst));
    EXPECT_TRUE(frame.pages.isEmpty());
}

}  // namespace
}  // namespace hall::lobby
