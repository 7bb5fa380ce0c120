// The centre's defences against clients that misbehave: throttled guessing, password work
// handed back to the loop, connection limits, private data files, escaped logs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "centre/centre_app.h"
#include "centre/core/connection_limits.h"
#include "centre/core/log.h"
#include "centre/login/login_throttle.h"
#include "centre/login/password_workers.h"
#include "centre/login/request_rate_limit.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A clock the test moves by hand.
struct FakeClock {
    Clock::time_point now = Clock::time_point() + 1000h;
    std::function<Clock::time_point()> fn() {
        return [this] { return now; };
    }
};

TEST(LoginThrottle, DelaysGrowAfterAFewFailuresAndASuccessClearsThem) {
    FakeClock clock;
    LoginThrottle throttle(clock.fn());
    const auto schedule = LoginThrottle::Schedule{};
    // The schedule itself: free failures, then doubling up to the ceiling.
    EXPECT_EQ(LoginThrottle::DelayAfter(3, schedule), 0s);
    EXPECT_EQ(LoginThrottle::DelayAfter(4, schedule), 1s);
    EXPECT_EQ(LoginThrottle::DelayAfter(5, schedule), 2s);
    EXPECT_EQ(LoginThrottle::DelayAfter(8, schedule), 16s);
    EXPECT_EQ(LoginThrottle::DelayAfter(1000, schedule), 60s);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.1"), 0s);
        throttle.attemptStarted("#1", "10.0.0.1");
    }
    throttle.attemptStarted("#1", "10.0.0.1");
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.1"), 1s);
    // The account is throttled for every address; another account from a fresh address is not.
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.2"), 1s);
    EXPECT_EQ(throttle.waitBefore("#2", "10.0.0.2"), 0s);
    // The guessing address is throttled for every account it tries.
    EXPECT_EQ(throttle.waitBefore("#2", "10.0.0.1"), 1s);
    clock.now += 400ms;
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.1"), 600ms);
    clock.now += 600ms;
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.1"), 0s);
    throttle.attemptStarted("#1", "10.0.0.1");
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.3"), 2s);

    throttle.succeeded("#1", "10.0.0.1");
    EXPECT_EQ(throttle.waitBefore("#1", "10.0.0.1"), 0s);
    EXPECT_EQ(throttle.waitBefore("#2", "10.0.0.1"), 0s);

    // Failures long ago are forgotten rather than adding up for ever.
    for (int i = 0; i < 6; ++i) throttle.attemptStarted("#3", "10.0.0.9");
    clock.now += 16min;
    throttle.attemptStarted("#3", "10.0.0.9");
    EXPECT_EQ(throttle.waitBefore("#3", "10.0.0.8"), 0s);
}

TEST(RequestRateLimit, CountsPerAddressWithinTheWindow) {
    FakeClock clock;
    RequestRateLimit limit(5, 1min, clock.fn());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(limit.allow("a")) << i;
    EXPECT_FALSE(limit.allow("a"));
    EXPECT_TRUE(limit.allow("b"));
    clock.now += 59s;
    EXPECT_FALSE(limit.allow("a"));
    clock.now += 1s;
    EXPECT_TRUE(limit.allow("a"));
}

TEST(PasswordWorkers, ResultsComeBackOnTheLoopThreadInTurnPerAddress) {
    asio::io_context loop;
    auto guard = asio::make_work_guard(loop);
    std::thread::id loopThread;
    std::vector<std::string> order;
    std::atomic<bool> started{false}, release{false};
    {
        PasswordWorkers workers(loop, 1);
        // The one worker is held by the first job while the rest queue up: a busy address
        // with many jobs, then one from a quiet address.
        workers.run<std::string>(
            "busy",
            [&] {
                started = true;
                while (!release.load()) std::this_thread::sleep_for(1ms);
                return std::string("busy0");
            },
            [&](std::optional<std::string> r) {
                EXPECT_EQ(std::this_thread::get_id(), loopThread);
                order.push_back(*r);
            });
        while (!started.load()) std::this_thread::sleep_for(1ms);
        for (int i = 1; i <= 3; ++i)
            workers.run<std::string>(
                "busy", [i] { return "busy" + std::to_string(i); },
                [&](std::optional<std::string> r) { order.push_back(*r); });
        workers.run<std::string>(
            "quiet", [] { return std::string("quiet"); },
            [&](std::optional<std::string> r) { order.push_back(*r); });
        workers.run<std::string>(
            "quiet", []() -> std::string { throw std::runtime_error("out of memory"); },
            [&](std::optional<std::string> r) { order.push_back(r ? *r : "failed"); });
        release = true;
        loopThread = std::this_thread::get_id();
        while (order.size() < 6) loop.run_one_for(2s);
    }
    // Turns alternate between the addresses, so the quiet one waits for one job, not three.
    EXPECT_EQ(order,
              (std::vector<std::string>{"busy0", "busy1", "quiet", "busy2", "failed", "busy3"}));
}

TEST(ConnectionLimits, PerAddressTotalAndReserve) {
    FakeClock clock;
    ConnectionLimitSettings settings;
    settings.perAddress = 3;
    settings.total = 8;
    settings.reserve = 3;
    settings.reservePerAddress = 1;
    ConnectionLimits limits(settings, clock.fn());
    std::vector<std::unique_ptr<ConnectionSlot>> held;
    for (int i = 0; i < 3; ++i) held.push_back(limits.admit("a", "test"));
    EXPECT_FALSE(limits.admit("a", "test")) << "per-address cap";
    held.push_back(limits.admit("b", "test"));
    held.push_back(limits.admit("b", "test"));
    ASSERT_EQ(limits.open(), 5u);
    // The reserve: only addresses with no connection yet get the last places.
    EXPECT_FALSE(limits.admit("b", "test"));
    held.push_back(limits.admit("c", "test"));
    held.push_back(limits.admit("d", "test"));
    held.push_back(limits.admit("e", "test"));
    for (const auto& slot : held) ASSERT_TRUE(slot);
    EXPECT_FALSE(limits.admit("f", "test")) << "total cap";
    // A closed connection gives its place back.
    held.pop_back();
    EXPECT_TRUE(limits.admit("f", "test"));
    EXPECT_EQ(limits.openFrom("a"), 3u);
}

TEST(ConnectionLimits, RefusalsAreLoggedOncePerAddressPerMinute) {
    FakeClock clock;
    RefusalLog log(clock.fn());
    EXPECT_TRUE(log.refused("10.0.0.1", "refused"));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(log.refused("10.0.0.1", "refused"));
    EXPECT_TRUE(log.refused("10.0.0.2", "refused"));
    clock.now += 59s;
    EXPECT_FALSE(log.refused("10.0.0.1", "refused"));
    clock.now += 1s;
    EXPECT_TRUE(log.refused("10.0.0.1", "refused"));
    EXPECT_EQ(ConnectionCapForFileLimit(1024), 960u);
    EXPECT_EQ(ConnectionCapForFileLimit(1u << 20), 4096u);
}

TEST(Log, ClientTextCannotBreakALine) {
    EXPECT_EQ(EscapeForLog("ab\ncd\r\x01\x7f\\z 中"), "ab\\x0acd\\x0d\\x01\\x7f\\x5cz 中");
}

TEST(DataFiles, FolderAndDatabaseAreOwnerOnlyWhateverTheUmask) {
    centre_test::TempDir dir;
    const mode_t saved = umask(022);
    CentreConfig config;
    config.dataDir = dir.path() / "data";
    config.assetsDir = dir.path() / "assets";
    config.loginPort = 0;
    config.webPort = 0;
    config.chatPort = 0;
    config.gamePortBase = 0;
    config.servicePort = 0;
    config.passwordCost = PasswordCost::kMinimal;
    auto mode = [](const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    CentreApp app(config);
    app.start();
    umask(saved);
    // Checked while the centre holds the file open, journals and all.
    EXPECT_EQ(mode(config.dataDir), 0700u);
    for (const char* name : {"centre.sqlite", "centre.sqlite-wal", "centre.sqlite-shm"}) {
        EXPECT_EQ(mode(config.dataDir / name), 0600u) << name;
    }
}

TEST(DemoAccounts, SeededOnlyOnLoopbackUnlessAskedFor) {
    struct Case {
        const char* bind;
        bool asked;
        bool seeded;
    };
    for (const Case& c : {Case{"127.0.0.1", false, true}, Case{"127.0.0.5", false, true},
                          Case{"::1", false, true}, Case{"0.0.0.0", false, false},
                          Case{"192.168.1.10", false, false}, Case{"0.0.0.0", true, true}}) {
        CentreConfig config;
        config.bindAddress = c.bind;
        config.demoAccounts = c.asked;
        EXPECT_EQ(MaySeedDemoAccounts(config), c.seeded) << c.bind << " " << c.asked;
    }
}

}  // namespace
}  // namespace centre
