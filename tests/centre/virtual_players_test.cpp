// Virtual players: their accounts, their choice of seat, and a crowd of them against a real
// centre on free ports and against a server that answers nonsense.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "centre/game/game_servers.h"
#include "centre/login/account_rules.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/virtual/seen_tables.h"
#include "centre/virtual/virtual_accounts.h"
#include "centre/virtual/virtual_crowd.h"
#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre::virt {
namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the condition, looking every 20 ms.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

size_t EntriesIn(const char* folder) {
    size_t n = 0;
    if (DIR* dir = opendir(folder)) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}
size_t OpenFiles() { return EntriesIn("/proc/self/fd"); }
size_t Threads() { return EntriesIn("/proc/self/task"); }

// A pace for tests: tens of milliseconds where a person takes seconds.
Habits QuickHabits() {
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
        std::mt19937 random(1);
        for (int i = 0; i < 20; ++i) {
            auto pick = tables.pick(random);
            ASSERT_TRUE(pick) << c.what;
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), *pick), c.allowed.end())
                << c.what << ": " << pick->table << "/" << pick->seat;
        }
    }
    SeenTables full;
    full.reset(1, 2);
    full.sit(0, 0, 1);
    full.sit(0, 1, 2);
    std::mt19937 random(1);
    EXPECT_FALSE(full.pick(random));
    full.sit(0, 0, 2);  // a user sits in one place only
    EXPECT_EQ(full.occupant(0, 1), 0);
    full.leave(2);
    EXPECT_EQ(full.seated(0), 0);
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
    explicit CentreWithAccounts(gamelist::GameList list, int accounts, int virtualPlayers = 0)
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
        config.passwordCost = PasswordCost::kMinimal;
        config.virtualPlayers = virtualPlayers;
        app_ = std::make_unique<CentreApp>(config);
        app_->start();
        loop_ = std::thread([this] { app_->run(); });
    }
    ~CentreWithAccounts() {
        app_->stop();
        loop_.join();
    }
    std::vector<PlayerSpec> plan(int perRoom) {
        return PlanRoomPlayers(
            list_, [this](int server) { return app_->gameServerPort(server); }, "127.0.0.1",
            app_->loginPort(), perRoom, 16, password_, 50ms);
    }
    int32_t inRoom(RoomKey room) {
        int32_t n = 0;
        onLoop([&] { n = app_->gameServers().occupancy().count(room); });
        return n;
    }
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
    gamelist::GameList list = centre_test::MakeGameList(1);
    for (auto& game : list.games) game.minPlayers = 2;
    list.rooms[0].tableCount = 2;
    return list;
}

TEST(VirtualPlayers, EnterTheirRoomThroughTheLoginAndGameServers) {
    CentreWithAccounts centre(OneRoom(), 3);
    VirtualCrowd crowd(QuickHabits());
    for (auto& spec : centre.plan(3)) crowd.add(std::move(spec));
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

TEST(VirtualPlayers, StoppingLeavesNoThreadOrSocketBehind) {
    CentreWithAccounts centre(OneRoom(), 4);
    const size_t threads = Threads(), files = OpenFiles();
    {
        VirtualCrowd crowd(QuickHabits());
        for (auto& spec : centre.plan(4)) crowd.add(std::move(spec));
        crowd.start();
        EXPECT_TRUE(WaitFor([&] { return centre.inRoom({1, 1}) == 4; }));
        EXPECT_GT(OpenFiles(), files);
        crowd.stop();
        EXPECT_EQ(Threads(), threads);
    }
    // The centre closes its sides as it reads the ends of the streams.
    EXPECT_TRUE(WaitFor([&] { return OpenFiles() == files; })) << OpenFiles() << " vs " << files;
    EXPECT_EQ(centre.inRoom({1, 1}), 0);
}

TEST(VirtualPlayers, TheCentreStartsOnePerRoomAsConfigured) {
    gamelist::GameList list = centre_test::MakeGameList(4);
    CentreWithAccounts centre(list, 0, 2);
    ASSERT_NE(centre.app().virtualPlayers(), nullptr);
    EXPECT_EQ(centre.app().virtualPlayers()->size(), 8u);
}

}  // namespace
}  // namespace centre::virt
