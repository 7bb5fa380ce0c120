// Virtual players: their accounts, their choice of seat, and a crowd of them against a real
// centre on free ports and against a server that answers nonsense.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "centre/chat/chat_server.h"
#include "centre/game/game_servers.h"
#include "centre/login/account_rules.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/virtual/seen_tables.h"
#include "centre/virtual/virtual_accounts.h"
#include "centre/virtual/virtual_crowd.h"
#include "net/gbk.h"
#include "net/messages/chat.h"
#include "net/messages/game_server_login.h"
#include "net/messages/lobby.h"
#include "net/messages/login.h"
#include "net/messages/room.h"
#include "net/messages/room_entry.h"
#include "tests/centre/centre_test_support.h"

namespace centre::virt {
namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the condition, looking every 20 ms.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 10s) {
    // The condition is checked before the clock, so a condition that is already true returns at
    // once. A wait can run one 20 ms sleep past the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

size_t EntriesIn(const char* folder) {
    // Counts every entry readdir yields, . and .. included. Callers only compare counts, so those
    // entries cancel out. A folder that cannot be opened counts 0.
    size_t n = 0;
    if (DIR* dir = opendir(folder)) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}
// The handle opened to list the folder is itself one of the descriptors listed, in every count
// alike.
size_t OpenFiles() { return EntriesIn("/proc/self/fd"); }
size_t Threads() { return EntriesIn("/proc/self/task"); }

// A pace for tests: tens of milliseconds where a person takes seconds.
Habits QuickHabits() {
    // Pauses of 10 to 40 ms and absences of 50 to 100 ms let a test see many rounds within
    // seconds. giveUpWaiting at 30 s is longer than any WaitFor here.
    Habits h;
    h.minPause = 10ms;
    h.maxPause = 40ms;
    h.minAway = 50ms;
    h.maxAway = 100ms;
    h.retryAfter = 50ms;
    h.giveUpWaiting = 30s;
    h.leaveRoom = 0;
    h.playAgain = 1;
    return h;
}

// With two tables of three seats, a pick goes beside waiting players, to the fuller table when two
// have players, and never to a full table. Seats outside the room are ignored.
TEST(SeenTables, SitsBesideWaitingPlayersElseAtAnEmptyTable) {
    struct Case {
        const char* what;
        std::vector<std::array<int32_t, 3>> seated;  // table, seat, user
        std::vector<SeatPick> allowed;
    };
    const std::vector<Case> cases = {
        {"empty room: any seat", {}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {"one waiting player", {{1, 2, 7}}, {{1, 0}, {1, 1}}},
        {"the fuller of two tables", {{0, 0, 5}, {1, 0, 6}, {1, 1, 8}}, {{1, 2}}},
        {"a full table is passed over",
         {{0, 0, 5}, {0, 1, 6}, {0, 2, 8}},
         {{1, 0}, {1, 1}, {1, 2}}},
        {"outside the room is ignored",
         {{2, 0, 5}, {0, 3, 6}, {-1, 0, 7}},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SeenTables tables;
        tables.reset(2, 3);
        for (auto [t, s, u] : c.seated) tables.sit(t, s, u);
        // A fixed seed makes the 20 picks the same on every run.
        std::mt19937 random(1);
        for (int i = 0; i < 20; ++i) {
            auto pick = tables.pick(random);
            ASSERT_TRUE(pick) << c.what;
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), *pick), c.allowed.end())
                << c.what << ": " << pick->table << "/" << pick->seat;
        }
    }
    SeenTables playing;  // a table in a game is passed over, however empty it is
    playing.reset(2, 3);
    playing.sit(1, 0, 5);
    playing.setPlaying(1, true);
    playing.setPlaying(7, true);  // outside: ignored
    std::mt19937 seeded(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(playing.pick(seeded)->table, 0);
    // freeTable ends the game at table 1. Once the player sits there again, table 1 is picked as
    // the only table with someone waiting.
    playing.freeTable(1);
    playing.sit(1, 0, 5);
    EXPECT_EQ(playing.pick(seeded)->table, 1);  // its game is over

    SeenTables full;
    full.reset(1, 2);
    full.sit(0, 0, 1);
    full.sit(0, 1, 2);
    std::mt19937 random(1);
    // Both seats of the only table are taken, so pick returns nothing.
    EXPECT_FALSE(full.pick(random));
    full.sit(0, 0, 2);  // a user sits in one place only
    // User 2 moved to seat 0, so seat 1 is empty again.
    EXPECT_EQ(full.occupant(0, 1), 0);
    full.leave(2);
    // User 2 had replaced user 1 at seat 0, so leaving empties table 0.
    EXPECT_EQ(full.seated(0), 0);
}

// The defaults are 0 players and 16 rooms, and the settings file gives 4 and 2. A later
// --virtual-players=0 overrides the file. 1000 players and 255 rooms are accepted; -1, 1001, a
// word, and 0 rooms are rejected.
TEST(VirtualPlayers, AreAskedForOnTheCommandLineOrInTheSettingsFile) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "centre.ini";
    std::ofstream(file) << "virtual-players = 4\nvirtual-rooms = 2\n";
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int players, rooms;
    };
    const std::vector<Case> cases = {
        {{}, true, 0, 16},
        {{"--virtual-players", "3"}, true, 3, 16},
        {{"--config", file.string()}, true, 4, 2},
        {{"--config", file.string(), "--virtual-players=0"}, true, 0, 2},
        {{"--virtual-players", "1000", "--virtual-rooms", "255"}, true, 1000, 255},
        {{"--virtual-players", "-1"}, false, 0, 0},
        {{"--virtual-players", "1001"}, false, 0, 0},
        {{"--virtual-players", "many"}, false, 0, 0},
        {{"--virtual-rooms", "0"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        CentreConfig config;
        const ParseResult r = ParseCommandLine(c.args, config);
        EXPECT_EQ(r.ok, c.ok) << ::testing::PrintToString(c.args) << ": " << r.error;
        // Values are compared only when both the case and the parser report success; a mismatch in
        // ok was already reported above.
        if (!c.ok || !r.ok) continue;
        EXPECT_EQ(config.virtualPlayers, c.players) << ::testing::PrintToString(c.args);
        EXPECT_EQ(config.virtualRooms, c.rooms) << ::testing::PrintToString(c.args);
    }
}

TEST(VirtualAccounts, LiveApartFromEveryRegistration) {
    centre_test::TempDir dir;
    Database db(dir.path() / "centre.sqlite");
    AccountStore accounts(db);
    const std::string password = SeedVirtualAccounts(accounts, db, 40);
    EXPECT_FALSE(password.empty());
    for (int i : {0, 39}) {
        const VirtualAccount v = VirtualAccountAt(i);
        auto stored = accounts.findByNumber(v.number);
        ASSERT_TRUE(stored) << i;
        EXPECT_TRUE(IsVirtualNumber(stored->number));
        EXPECT_EQ(stored->nickname, v.nickname);
        EXPECT_GE(stored->silver, kVirtualSilver);
        // Nobody can register the name, so no real player ever holds it.
        EXPECT_TRUE(CheckUserName(net::Utf8ToGbk(v.accountName)).has_value()) << v.accountName;
        EXPECT_FALSE(net::Utf8ToGbk(v.nickname).empty());
    }
    EXPECT_NE(VirtualAccountAt(0).nickname, VirtualAccountAt(1).nickname);
    // Only 40 accounts were seeded, so the next number in the range holds no account.
    EXPECT_FALSE(accounts.findByNumber(kFirstVirtualNumber + 40));

    // A new registration is numbered below the range, and above it once the range is reached.
    Account player;
    player.name = "realplayer";
    EXPECT_EQ(accounts.createPlayer(player), kFirstPlayerNumber);
    Account high = player;
    high.name = "highplayer";
    high.number = kFirstVirtualNumber - 1;
    accounts.insertWithNumber(high);
    player.name = "nextplayer";
    // With kFirstVirtualNumber - 1 taken, the next registration jumps past the virtual range to
    // kLastVirtualNumber + 1.
    EXPECT_EQ(accounts.createPlayer(player), kLastVirtualNumber + 1);

    // A later start keeps the password and tops up a player who lost at the tables.
    db.exec("UPDATE accounts SET silver = 3 WHERE number = 800001");
    EXPECT_EQ(SeedVirtualAccounts(accounts, db, 40), password);
    EXPECT_EQ(accounts.findByNumber(800001)->silver, kVirtualSilver);
}

// A centre with free ports whose virtual accounts are seeded before it starts; the tests drive
// their own crowd of players at a quick pace.
class CentreWithAccounts {
  public:
    // Writes assets for the list and seeds the virtual accounts in a scoped Database, which is
    // closed before the app opens the same file. Every port is set to 0 so the system picks free
    // ones, and the app's loop runs on a thread of its own.
    explicit CentreWithAccounts(gamelist::GameList list, int accounts, int virtualPlayers = 0,
                                int virtualRooms = 16)
        : list_(std::move(list)) {
        const auto assets = dir_.path() / "assets";
        centre_test::WriteAssets(assets, list_);
        std::filesystem::create_directories(dir_.path() / "data");
        {
            Database db(dir_.path() / "data" / "centre.sqlite");
            AccountStore store(db);
            password_ = SeedVirtualAccounts(store, db, accounts);
        }
        CentreConfig config;
        config.dataDir = dir_.path() / "data";
        config.assetsDir = assets;
        config.loginPort = config.webPort = config.chatPort = 0;
        config.gamePortBase = config.servicePort = 0;
        // The cheapest password hashing keeps the many logins quick.
        config.passwordCost = PasswordCost::kMinimal;
        config.virtualPlayers = virtualPlayers;
        config.virtualRooms = virtualRooms;
        app_ = std::make_unique<CentreApp>(config);
        app_->start();
        loop_ = std::thread([this] { app_->run(); });
    }
    // stop must come before join, or run would not return and join would block.
    ~CentreWithAccounts() {
        app_->stop();
        loop_.join();
    }
    std::vector<PlayerPlan> plan(int perRoom) {
        return PlanRoomPlayers(
            list_, [this](int server) { return app_->gameServerPort(server); }, "127.0.0.1",
            app_->loginPort(), perRoom, 16, password_, 50ms);
    }
    // Occupancy is read on the app's loop thread through onLoop, so the count is not taken while
    // the loop is changing it.
    int32_t inRoom(RoomKey room) {
        int32_t n = 0;
        onLoop([&] { n = app_->gameServers().occupancy().count(room); });
        return n;
    }
    // Posts the work and blocks until it has run. The posted lambda holds work and done by
    // reference, which stays valid because this call waits.
    void onLoop(std::function<void()> work) {
        std::promise<void> done;
        app_->post([&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }
    CentreApp& app() { return *app_; }

  private:
    centre_test::TempDir dir_;
    gamelist::GameList list_;
    std::string password_;
    std::unique_ptr<CentreApp> app_;
    std::thread loop_;
};

// One room of two tables of two seats; two players start a game.
gamelist::GameList OneRoom() {
    // One game list with a single room: each game needs 2 players, and that room gets 2 tables.
    gamelist::GameList list = centre_test::MakeGameList(1);
    for (auto& game : list.games) game.minPlayers = 2;
    list.rooms[0].tableCount = 2;
    return list;
}

// Three planned players log in and enter room {1, 1}, and each sends an open. Nothing is refused,
// misrouted or unreadable, and the room empties after stop.
TEST(VirtualPlayers, EnterTheirRoomThroughTheLoginAndGameServers) {
    CentreWithAccounts centre(OneRoom(), 3);
    VirtualCrowd crowd(QuickHabits());
    for (auto& planned : centre.plan(3)) crowd.add(std::move(planned));
    ASSERT_EQ(crowd.size(), 3u);
    crowd.start();
    EXPECT_TRUE(WaitFor([&] { return centre.inRoom({1, 1}) == 3; }));
    EXPECT_TRUE(WaitFor([&] { return crowd.stats().opensSent >= 3; }));
    crowd.stop();
    const CrowdStats& s = crowd.stats();
    EXPECT_EQ(s.logins, 3u);
    EXPECT_EQ(s.loginRefusals + s.gameLoginRefusals + s.entriesRefused, 0u);
    EXPECT_EQ(s.misrouted, 0u);
    EXPECT_EQ(s.unreadable, 0u);
    // The links are gone once the crowd stops: the room empties.
    EXPECT_TRUE(WaitFor([&] { return centre.inRoom({1, 1}) == 0; }));
}

// Two players at one table must finish at least 4 games within 20 s. Every seat request must be
// answered, and no link may be lost.
TEST(VirtualPlayers, FillATableAndPlayTheGameToItsEnd) {
    CentreWithAccounts centre(OneRoom(), 2);
    VirtualCrowd crowd(QuickHabits());
    for (auto& planned : centre.plan(2)) crowd.add(std::move(planned));
    crowd.start();
    // Both sit at one table, get ready, join the game with their tickets and roll in turn.
    EXPECT_TRUE(WaitFor([&] { return crowd.stats().gamesEnded >= 4; }, 20s))
        << "games ended: " << crowd.stats().gamesEnded;
    crowd.stop();
    const CrowdStats& s = crowd.stats();
    EXPECT_GE(s.programJoins, 4u);
    EXPECT_EQ(s.programRefusals, 0u);
    EXPECT_GE(s.rolls, 4u);
    EXPECT_EQ(s.seatRequests, s.seatReplies);
    EXPECT_EQ(s.misrouted, 0u);
    EXPECT_EQ(s.unreadable, 0u);
    EXPECT_EQ(s.linksLost, 0u);
}

// A plain client logs player0 into game server 1, enters room 1 and joins the room's chat on slot
// 2. A bot given the chat port must then say one of RoomTalkLines, which reaches that slot with
// the bot as sender.
TEST(VirtualPlayers, SaySomethingInTheirRoomsChat) {
    CentreWithAccounts centre(OneRoom(), 1);
    // A hall in the room, its chat link joined with the room page's slot.
    constexpr uint8_t kSlot = 2;
    centre_test::Client game(centre.app().gameServerPort(1));
    net::game_login::Request login;
    login.userNumber = net::kGuestUserNumber;
    login.clientKind = 1;
    login.accountName = "player0";
    login.password = "Play2026ok";
    auto loginMessage = net::game_login::ToLayout(login);
    ASSERT_TRUE(game.send(loginMessage));
    net::room_entry::Request enter;
    enter.userNumber = 100000;
    enter.server = 1;
    enter.room = 1;
    auto enterMessage = net::room_entry::ToLayout(enter);
    ASSERT_TRUE(game.send(enterMessage));
    // The chat join follows only once the centre counts the hall in the room.
    ASSERT_TRUE(WaitFor([&] { return centre.inRoom({1, 1}) == 1; }));
    centre_test::Client chat(centre.app().chatPort());
    net::Msg1501 join = net::chat::ToLayout(net::chat::Join{100000, 1, 1, 1, 1, "player0", ""});
    join.routeSlot = kSlot;
    ASSERT_TRUE(chat.send(join));
    // The chat server's count is read on the loop thread; one joined link means the plain client
    // is listening.
    ASSERT_TRUE(WaitFor([&] {
        size_t n = 0;
        centre.onLoop([&] { n = centre.app().chatServer().joinedCount(); });
        return n == 1;
    }));

    Habits habits = QuickHabits();
    habits.minTalk = 50ms;
    habits.maxTalk = 100ms;
    VirtualCrowd crowd(habits);
    std::vector<PlayerPlan> plans = centre.plan(1);
    plans[0].place.chatPort = centre.app().chatPort();
    const int32_t bot = plans[0].identity.number;
    crowd.add(std::move(plans[0]));
    crowd.start();

    std::optional<net::chat::RoomLine> heard;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Reads in 500 ms steps so the 10 s deadline keeps being checked. Packets other than 1513 are
    // skipped.
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        auto packet = chat.receive(500);
        if (!packet || packet->type != net::msg::kMsg1513) continue;
        EXPECT_EQ(packet->routeSlot, kSlot);
        const auto layout = net::UnpackAs<net::Msg1513>(*packet);
        ASSERT_TRUE(layout);
        heard = net::chat::RoomLineFrom(*layout);
    }
    crowd.stop();
    ASSERT_TRUE(heard) << "room chat lines sent: " << crowd.stats().chatLines;
    EXPECT_EQ(heard->sender, bot);
    const auto lines = RoomTalkLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), net::GbkToUtf8(heard->text)), lines.end())
        << net::GbkToUtf8(heard->text);
    EXPECT_EQ(heard->room, 1);
    EXPECT_EQ(crowd.stats().misrouted, 0u);
}

TEST(VirtualPlayers, StoppingLeavesNoThreadOrSocketBehind) {
    CentreWithAccounts centre(OneRoom(), 4);
    // Counts are taken with the centre already running, so only what the crowd adds is measured.
    const size_t threads = Threads(), files = OpenFiles();
    {
        VirtualCrowd crowd(QuickHabits());
        for (auto& planned : centre.plan(4)) crowd.add(std::move(planned));
        crowd.start();
        EXPECT_TRUE(WaitFor([&] { return centre.inRoom({1, 1}) == 4; }));
        EXPECT_GT(OpenFiles(), files);
        crowd.stop();
        // stop has joined the crowd's threads, so the thread count is back at once, while sockets
        // may take longer.
        EXPECT_EQ(Threads(), threads);
    }
    // The centre closes its sides as it reads the ends of the streams.
    EXPECT_TRUE(WaitFor([&] { return OpenFiles() == files; })) << OpenFiles() << " vs " << files;
    EXPECT_EQ(centre.inRoom({1, 1}), 0);
}

TEST(VirtualPlayers, TheCentreStartsOnePerRoomAsConfigured) {
    gamelist::GameList list = centre_test::MakeGameList(4);
    CentreWithAccounts centre(list, 0, 2, 3);
    ASSERT_NE(centre.app().virtualPlayers(), nullptr);
    EXPECT_EQ(centre.app().virtualPlayers()->size(), 6u);  // two in each of the first three
}

}  // namespace
}  // namespace centre::virt

namespace centre::virt {
namespace {

// A server that answers a player with nonsense: one accepted connection after another, each
// driven by a script on a thread of its own.
class NonsenseServer {
  public:
    // Binds the loopback address with port 0 and reads back the port the system chose; the listen
    // backlog is 8.
    NonsenseServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    // The script thread is joined before the listener is closed, since the script accepts on it.
    ~NonsenseServer() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    void run(std::function<void(NonsenseServer&)> script) {
        thread_ = std::thread([this, script] { script(*this); });
    }

    // The next connection; -1 after 10 s without one.
    int accept() {
        // Polling first bounds the wait at 10 s, and accept runs only once a connection is
        // pending.
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return -1;
        return ::accept(listener_, nullptr, nullptr);
    }
    // Reads frames until one of `type` arrives; false when the link ends first.
    static bool await(int fd, int32_t type) {
        uint8_t buffer[net::kWireSize];
        for (;;) {
            // Frames of other types are skipped. With type -1 nothing matches, so the call returns
            // only when the link ends, which the script uses to wait for the player to hang up.
            const int n = net::ReceiveReplyFrame(fd, buffer, 5000);
            if (n <= 0) return false;
            auto packet = DecodePayload(buffer, n);
            if (packet && packet->type == type) return true;
        }
    }
    static void send(int fd, net::Packet& message, uint8_t slot = VirtualPlayer::kRoomSlot) {
        // Messages go to the player's room slot unless told otherwise; login-stage replies pass
        // slot 0 or the lobby slot.
        message.routeSlot = slot;
        // MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE in the test
        // process.
        const std::vector<uint8_t> frame = EncodeFrame(message);
        ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    }
    // A message of `type` with nothing after its header.
    static void sendEmpty(int fd, int32_t type, int32_t user) {
        net::Packet bare;
        bare.type = type;
        bare.userNumber = user;
        send(fd, bare);
    }
    // Sends a bare length word, least significant byte first: 5000 is 0x1388, sent as 88 13 00 00.
    static void sendRaw(int fd, uint32_t lengthWord) {
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(lengthWord >> (8 * i));
        ::send(fd, bytes, 4, MSG_NOSIGNAL);
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// One player meets four scripted connections in turn. The first sends a bodyless login reply and
// an impossible length word, the second a refusal, and the third an acceptance with one count
// page. The fourth is a game server that sends misaddressed, bodyless, out-of-room and oversized
// messages. The player must survive each and keep coming back.
TEST(VirtualPlayers, NonsenseFromTheServerNeverStopsAPlayer) {
    constexpr int32_t kMe = kFirstVirtualNumber;
    NonsenseServer server;
    // Written on the script thread and read by WaitFor on the test thread.
    std::atomic<int> stage{0};
    server.run([&](NonsenseServer&) {
        // 1: a login reply without a body, then a length word that cannot be.
        int fd = server.accept();
        if (NonsenseServer::await(fd, net::msg::kLoginRequest)) {
            NonsenseServer::sendEmpty(fd, net::msg::kLoginReply, kMe);
            // A length word of 0 follows the bodyless reply.
            NonsenseServer::sendRaw(fd, 0);
        }
        NonsenseServer::await(fd, -1);  // until the player hangs up
        ::close(fd);
        stage = 1;
        // 2: a refusal.
        fd = server.accept();
        if (NonsenseServer::await(fd, net::msg::kLoginRequest)) {
            net::login::Reply refusal;
            refusal.result = net::login::kBadCredentials;
            net::LoginReply message = net::login::ToLayout(refusal);
            NonsenseServer::send(fd, message, 0);
        }
        NonsenseServer::await(fd, -1);
        ::close(fd);
        stage = 2;
        // 3: accepted, with one count page.
        fd = server.accept();
        if (NonsenseServer::await(fd, net::msg::kLoginRequest)) {
            net::login::Reply accepted;
            accepted.userNumber = kMe;
            accepted.result = net::login::kAccepted;
            accepted.account.emplace();
            net::LoginReply message = net::login::ToLayout(accepted);
            NonsenseServer::send(fd, message, 0);
            if (NonsenseServer::await(fd, net::msg::kAskCountsFirst)) {
                net::CountPage page = net::lobby::ToLayout(net::lobby::CountPageValues{});
                NonsenseServer::send(fd, page, 0);
            }
        }
        NonsenseServer::await(fd, -1);
        ::close(fd);
        stage = 3;
        // 4: the game server lets the player in, then talks nonsense about the room.
        fd = server.accept();
        if (NonsenseServer::await(fd, net::msg::kGameServerLoginRequest)) {
            net::game_login::Reply accepted;
            accepted.result = net::login::kAccepted;
            net::GameServerLoginReply login = net::game_login::ToLayout(accepted);
            NonsenseServer::send(fd, login, VirtualPlayer::kLobbySlot);
        }
        if (NonsenseServer::await(fd, net::msg::kEnterRoomRequest)) {
            net::EnterRoomReply entered = net::room_entry::ToLayout({"1"});
            NonsenseServer::send(fd, entered, VirtualPlayer::kLobbySlot);
        }
        if (NonsenseServer::await(fd, net::msg::kMsg25)) {
            net::Msg54 someoneElse;
            // The first 54 names kMe + 1 and must be passed over; the second, for kMe, counts as
            // the confirmed open.
            someoneElse.userNumber = kMe + 1;
            someoneElse.first = 1;
            someoneElse.second = 1;
            NonsenseServer::send(fd, someoneElse);
            net::Msg54 confirmed = someoneElse;
            confirmed.userNumber = kMe;
            NonsenseServer::send(fd, confirmed);
            NonsenseServer::sendEmpty(fd, net::msg::kMsg55, kMe);  // no body
            net::room::SeatEvent outside;
            outside.userNumber = kMe;
            outside.server = 1;
            outside.room = 1;
            // Table 999 and seat 77 lie outside the planned room of 2 tables of 2 seats.
            outside.table = 999;
            outside.seat = 77;
            for (int32_t type : {58, 64, 65, 71, 76}) {
                net::GeneralBody event = net::room::ToLayout(type, outside);
                NonsenseServer::send(fd, event);
            }
            net::room::SitReply unasked;
            unasked.server = 1;
            unasked.room = 1;
            unasked.table = -4;
            net::Msg67 reply = net::room::ToLayout(unasked);
            NonsenseServer::send(fd, reply, 9);  // and on a slot nobody holds
            NonsenseServer::sendEmpty(fd, net::msg::kMsg199, kMe);
            NonsenseServer::sendRaw(fd, 5000);  // longer than any frame
        }
        NonsenseServer::await(fd, -1);
        ::close(fd);
        stage = 4;
    });

    PlayerPlan planned;
    planned.identity.number = kMe;
    planned.identity.accountName = "vp.000000";
    planned.identity.password = "secret";
    // Login and game ports both point at this one server, so each reconnection lands on the
    // script's next accept.
    planned.place.loginPort = planned.place.gamePort = server.port();
    planned.place.serverId = 1;
    planned.place.room = 1;
    planned.place.tables = 2;
    planned.place.seatsPerTable = 2;
    planned.place.from = PlayerSourceAddress(0);
    VirtualCrowd crowd(QuickHabits());
    crowd.add(planned);
    crowd.start();
    EXPECT_TRUE(WaitFor([&] { return stage == 4; })) << "stopped at stage " << stage;
    // The player comes back for more: it was neither stopped nor stuck.
    EXPECT_TRUE(
        WaitFor([&] { return crowd.stats().gameLogins >= 1 && crowd.stats().linksLost >= 2; }));
    crowd.stop();
    const CrowdStats& s = crowd.stats();
    // One refusal from the second connection and one login from the third.
    EXPECT_EQ(s.loginRefusals, 1u);
    EXPECT_EQ(s.logins, 1u);
    EXPECT_EQ(s.opensConfirmed, 1u);  // the 54 for somebody else was passed over
    EXPECT_GE(s.unreadable, 3u);      // 87, 55 and 199 without their bodies
    // Only the sit reply sent on slot 9 counts as misrouted.
    EXPECT_EQ(s.misrouted, 1u);
    EXPECT_EQ(s.gamesStarted, 0u);  // a start at a table outside the room
}

}  // namespace
}  // namespace centre::virt
