// The real centre program killed with SIGKILL in the middle of a burst of transfers and
// safe-box moves, then started again on the same data file: every answered move is there,
// every balance is what the moves logged make it, and the sum of all silver is unchanged.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include "centre/store/database.h"
#include "tests/centre/service_test_support.h"

// Lets posix_spawn pass the test's own environment to the child.
extern char** environ;

namespace centre {
namespace {

using namespace centre_test;
namespace svc = net::service;

// The centre as a child process with its ready line read.
struct CentreChild {
    pid_t pid = -1;
    int loginPort = 0;
    int servicePort = 0;
    FILE* out = nullptr;  // the child's stdout, kept open so it can never meet a closed pipe

    // Kills and reaps the child only while it still runs; WNOHANG returns 0 for a live process. A
    // test that stops the child itself sets pid to -1 to skip this.
    ~CentreChild() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out) fclose(out);
    }
};

// Spawns the centre with every port set to 0 and its stdout on a pipe, reads the login port from
// the ready line, and logs in as kPlayer0 to learn the service port. On any failure the child
// comes back with ports at 0, so the caller's port assertion reports it.
std::unique_ptr<CentreChild> StartCentre(const std::filesystem::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child drops the read end; only the parent reads the pipe.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> args = {CENTRE_PROGRAM,
                                     "--data",
                                     (dir / "data").string(),
                                     "--assets",
                                     (dir / "assets").string(),
                                     "--login-port",
                                     "0",
                                     "--web-port",
                                     "0",
                                     "--service-port",
                                     "0",
                                     "--chat-port",
                                     "0",
                                     "--game-port-base",
                                     "0",
                                     "--password-cost",
                                     "min"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto owned = std::make_unique<CentreChild>();
    CentreChild& child = *owned;
    child.out = fdopen(fds[0], "r");
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that the child holds the only writer.
    close(fds[1]);
    char line[256] = {};
    int webPort = 0;
    if (child.pid > 0 && child.out && fgets(line, sizeof line, child.out))
        std::sscanf(line, "centre ready login=%d web=%d", &child.loginPort, &webPort);
    if (child.loginPort <= 0) return owned;
    // The service port reaches the hall in the login reply.
    Client hall(child.loginPort);
    auto login = MakeLogin(kPlayer0.name, kPlayer0.password);
    // An empty port in the login reply leaves servicePort at 0.
    if (hall.send(login))
        if (auto reply = hall.receiveAs<net::LoginReply>())
            child.servicePort = net::login::FromLayout(*reply).service.port.empty()
                                    ? 0
                                    : std::stoi(net::login::FromLayout(*reply).service.port);
    return owned;
}

struct Balances {
    int64_t wallet = 0, safeBox = 0;
    bool operator==(const Balances&) const = default;
};

// The moves logged after `afterId`, applied to `start`.
std::map<int32_t, Balances> Replay(const std::filesystem::path& dataDir, int64_t afterId,
                                   std::map<int32_t, Balances> balances, int64_t* moves) {
    Database db(dataDir / "centre.sqlite");
    Statement st = db.prepare(
        "SELECT kind, number, other, amount, fee FROM money_log WHERE id > ?1 ORDER BY id");
    st.bind(1, afterId);
    *moves = 0;
    while (st.step()) {
        const std::string kind = st.text(0);
        const auto number = static_cast<int32_t>(st.integer(1));
        const auto other = static_cast<int32_t>(st.integer(2));
        const int64_t amount = st.integer(3), fee = st.integer(4);
        ++*moves;
        if (kind == "transfer") {
            balances[number].wallet -= amount + fee;
            balances[other].wallet += amount;
        } else if (kind == "deposit") {
            balances[number].wallet -= amount;
            balances[number].safeBox += amount;
        } else if (kind == "withdrawal") {
            balances[number].wallet += amount;
            balances[number].safeBox -= amount;
        }
    }
    return balances;
}

int64_t LastLogId(const std::filesystem::path& dataDir) {
    Database db(dataDir / "centre.sqlite");
    Statement st = db.prepare("SELECT COALESCE(MAX(id), 0) FROM money_log");
    // 0 when the log is empty, so every later row replays.
    return st.step() ? st.integer(0) : 0;
}

TEST(ServiceDurability, SigkillMidBurstLosesNoAnsweredMoveAndNoSilver) {
    TempDir dir;
    WriteAssets(dir.path() / "assets", MakeGameList(3));
    const auto data = dir.path() / "data";
    auto first = StartCentre(dir.path());
    ASSERT_GT(first->servicePort, 0);

    const DemoUser users[] = {kPlayer0, kHuangzuan, kHongzuan, kZizuan};
    std::vector<std::unique_ptr<ServiceClient>> clients;
    for (const DemoUser& user : users) {
        clients.push_back(std::make_unique<ServiceClient>(first->servicePort));
        // Sets each user's transfer and safe-box passwords.
        ASSERT_TRUE(PrepareBank(*clients.back(), user, "Trans123", "Box12345"));
    }
    // The total of all silver and the last log id are taken before the burst, so Replay covers
    // only rows written during it.
    const int64_t total = ReadMoney(data).total;
    const int64_t startId = LastLogId(data);
    std::map<int32_t, Balances> start;
    for (const DemoUser& user : users) {
        const Money m = ReadMoney(data, user.number);
        start[user.number] = {m.wallet, m.safeBox};
    }

    constexpr int kRequests = 300;
    std::atomic<int> answered{0}, succeeded{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < clients.size(); ++i) {
        // Each thread sends all 300 requests before reading any answer. Every third request is a
        // safe-box move of 10+k, a deposit for even k and a withdrawal for odd k. The others are
        // transfers of 1+k to a user picked by rotating through the four.
        threads.emplace_back([&, i] {
            ServiceClient& c = *clients[i];
            for (int k = 0; k < kRequests; ++k) {
                if (k % 3 == 2)
                    c.send(svc::ToLayout(svc::SafeBoxMove{0, "", "Box12345", 10 + k,
                                                          k % 2 ? svc::kWithdraw : svc::kDeposit}));
                else
                    c.send(svc::ToLayout(
                        svc::Transfer{0, std::to_string(users[(i + 1 + k) % 4].number), "",
                                      "Trans123", 1 + k, svc::kByNumber}));
            }
            for (int k = 0; k < kRequests; ++k) {
                // A refusal (say, an empty safe box) is an answer too; nothing = the centre is
                // gone.
                std::optional<int32_t> result;
                if (k % 3 == 2) {
                    if (auto r = c.await<svc::SafeBoxMoveReplyMsg>(3000)) result = r->value;
                } else if (auto r = c.await<svc::TransferReplyMsg>(3000)) {
                    result = r->first;
                }
                // The first wait that times out after 3000 ms ends this thread's counting; a
                // refusal still counts as answered.
                if (!result) break;
                ++answered;
                if (*result == 1) ++succeeded;
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Kills once 60 answers have arrived, or after 30 seconds, whichever comes first.
    while (answered < 60 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(kill(first->pid, SIGKILL), 0);
    int status = 0;
    waitpid(first->pid, &status, 0);
    first->pid = -1;
    for (auto& t : threads) t.join();
    const int acknowledged = succeeded.load();
    ASSERT_GT(acknowledged, 0);
    // Fewer answers than the 1200 requests sent means the kill came in the middle of the burst.
    ASSERT_LT(answered.load(), static_cast<int>(clients.size()) * kRequests) << "killed too late";

    auto second = StartCentre(dir.path());
    ASSERT_GT(second->servicePort, 0);
    int64_t moves = 0;
    const auto expected = Replay(data, startId, start, &moves);
    // Every acknowledged success must be in the log; the log may hold more, for moves that were
    // stored but never answered.
    EXPECT_GE(moves, acknowledged);
    for (const DemoUser& user : users) {
        const Money m = ReadMoney(data, user.number);
        EXPECT_EQ((Balances{m.wallet, m.safeBox}), expected.at(user.number)) << user.number;
    }
    // The sum of all silver read after the restart equals the sum read before the burst.
    EXPECT_EQ(ReadMoney(data).total, total);

    // The restarted centre goes on serving.
    ServiceClient after(second->servicePort);
    // After the restart, a transfer of 5 to 100000 from a fresh login still succeeds.
    ASSERT_TRUE(after.login(kZizuan));
    auto reply = after.ask<svc::TransferReplyMsg>(
        svc::ToLayout(svc::Transfer{0, "100000", "", "Trans123", 5, svc::kByNumber}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->first, 1);
    // Stopped with SIGTERM this time, then reaped, and pid is cleared so the destructor leaves it
    // alone.
    kill(second->pid, SIGTERM);
    waitpid(second->pid, &status, 0);
    second->pid = -1;
}

}  // namespace
}  // namespace centre
