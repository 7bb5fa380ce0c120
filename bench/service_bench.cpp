// Load program: starts the centre (a release build, on loopback, durable commits as always)
// and lets 8 clients, each logged in as its own user, transfer silver to one another as fast
// as the answers come back. Prints transfers per second and the p50/p99 latency of one
// transfer, then checks that the sum of all silver did not change.
// Usage: service_bench [interactive|min] [seconds] [path/to/centre]
//   interactive|min: the hashing cost of the transfer passwords (each transfer checks one).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "centre/core/frame_codec.h"
#include "centre/service/service_store.h"
#include "centre/store/database.h"
#include "net/exchange.h"
#include "net/gbk.h"
#include "net/messages/login.h"
#include "net/service/service_messages.h"

namespace {

namespace svc = net::service;
using SteadyClock = std::chrono::steady_clock;

// One client thread per entry of kUsers.
constexpr int kClients = 8;

struct User {
    int32_t number;
    const char* name;
    const char* password;
};
// The demo players and one staff account (credited from a recharge card first).
constexpr User kUsers[kClients] = {
    {100000, "player0", "Play2026ok"},     {100001, "lanzuan", "Blue2026ok"},
    {100002, "huangzuan", "Yellow2026ok"}, {100003, "hongzuan", "Red2026ok"},
    {100004, "zizuan", "Purple2026ok"},    {100005, "xiaoming", "123456"},
    {100006, "小红", "Hong2026ok"},        {700000, "staff00", "Staff2026ok"},
};

// Returns -1 when the connection cannot be made.
int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends and reads until a message of type R arrives.
template <class R, class M>
std::optional<R> Ask(int fd, M message, int32_t user) {
    // The user number is set on the outgoing message, which then has 5 s to be sent; the result is
    // empty on a send failure, a receive failure or 30 s without a frame.
    message.userNumber = user;
    if (net::SendPacketNow(fd, message, 5000) <= 0) return std::nullopt;
    for (;;) {
        uint8_t buffer[net::kWireSize];
        const int n = net::ReceiveReplyFrame(fd, buffer, 30000);
        if (n <= 0) return std::nullopt;
        auto packet = centre::DecodePayload(buffer, n);
        // Frames that fail to decode or carry another type are skipped and reading goes on, so
        // only a message of type R ends the loop.
        if (packet && packet->type == R::kType) return net::UnpackAs<R>(*packet);
    }
}

pid_t gCentre = -1;

// Every port is passed as 0, and the centre's first stdout line, read through a pipe, reports the
// login and web ports it actually uses.
int StartCentre(const std::string& program, const std::filesystem::path& dir,
                const std::string& cost) {
    std::filesystem::create_directories(dir / "assets" / "downexe");
    int out[2];
    if (pipe(out) != 0) return -1;
    gCentre = fork();
    if (gCentre == 0) {
        dup2(out[1], 1);
        close(out[0]);
        const std::string data = (dir / "data").string(), assets = (dir / "assets").string();
        execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--assets", assets.c_str(),
              "--login-port", "0", "--web-port", "0", "--service-port", "0", "--chat-port", "0",
              "--game-port-base", "0", "--password-cost",
              cost.c_str(), static_cast<char*>(nullptr));
        // If exec fails, the child exits at once, the parent's fgets hits end of file, and the
        // function returns -1.
        _exit(127);
    }
    close(out[1]);
    FILE* ready = fdopen(out[0], "r");
    char line[256] = {};
    int loginPort = 0, webPort = 0;
    if (!fgets(line, sizeof line, ready) ||
        std::sscanf(line, "centre ready login=%d web=%d", &loginPort, &webPort) != 2)
        return -1;
    // The service port, as the hall learns it: from the login reply.
    const int fd = Connect(loginPort);
    net::login::Request login;
    login.clientKind = 1;
    login.accountName = "player0";
    login.password = "Play2026ok";
    auto reply = Ask<net::LoginReply>(fd, net::login::ToLayout(login), 0);
    close(fd);
    if (!reply) return -1;
    return std::atoi(net::login::FromLayout(*reply).service.port.c_str());
}

// Opens the centre's database file directly and sums the silver held by all users.
int64_t TotalSilver(const std::filesystem::path& dir) {
    centre::Database db(dir / "data" / "centre.sqlite");
    return centre::ServiceStore(db).totalSilver();
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    // Defaults are interactive cost and 10 seconds, and the centre program path can be overridden
    // by the third argument.
    const std::string cost = argc > 1 ? argv[1] : "interactive";
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const std::string program = argc > 3 ? argv[3] : CENTRE_PROGRAM;
    const auto dir =
        std::filesystem::temp_directory_path() / ("centre-service-" + std::to_string(getpid()));
    const int port = StartCentre(program, dir, cost);
    if (port <= 0) {
        std::fprintf(stderr, "could not start %s\n", program.c_str());
        return 1;
    }

    std::vector<int> fds;
    for (const User& user : kUsers) {
        const int fd = Connect(port);
        // Each user gets its own connection, logs in to the service with its name converted to
        // GBK, then opens transfers; any failed step ends the run with exit code 1.
        auto in = Ask<svc::ServiceLoginReplyMsg>(
            fd,
            svc::ToLayout(svc::ServiceLogin{user.number, net::Utf8ToGbk(user.name), user.password}),
            user.number);
        auto open = Ask<svc::TransferSetupReplyMsg>(
            fd, svc::ToTransferSetup({0, svc::kSetupOpen, "Trans123", "Trans123"}), user.number);
        if (!in || in->first != 1 || !open || svc::FromSetupReply(*open).result != 1) {
            std::fprintf(stderr, "set-up failed for %d\n", user.number);
            return 1;
        }
        fds.push_back(fd);
    }
    // The staff account starts without silver.
    Ask<svc::RechargeReplyMsg>(
        fds[7], svc::ToLayout(svc::Recharge{0, "202612000012", "", "249571", 700000}), 700000);
    const int64_t before = TotalSilver(dir);

    // One latency vector per thread, so threads never write to a shared vector, while refusals are
    // counted in one shared atomic.
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> refused{0};
    const auto start = SteadyClock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            // Transfers go round a ring: client 0 pays user 100001, and so on up to client 7, who
            // pays user 100000.
            const int32_t to = kUsers[(i + 1) % kClients].number;
            while (SteadyClock::now() < end) {
                const auto t0 = SteadyClock::now();
                auto reply = Ask<svc::TransferReplyMsg>(
                    fds[i],
                    svc::ToLayout(
                        svc::Transfer{0, std::to_string(to), "", "Trans123", 1, svc::kByNumber}),
                    kUsers[i].number);
                // A failed exchange ends only that thread, while refused transfers are still timed
                // and recorded.
                if (!reply) break;
                if (reply->first != 1) ++refused;
                latencies[i].push_back(
                    std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    // Elapsed time is taken after every thread has joined, so it covers transfers that were still
    // in flight at the deadline.
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // Nearest-rank percentile over all threads' sorted samples, with the index capped at the last
    // sample.
    auto pct = [&](double p) {
        return all.empty() ? 0.0
                           : all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))];
    };
    for (int fd : fds) close(fd);
    // The centre is stopped and reaped before the final total is read, so its last commits are in
    // the file.
    kill(gCentre, SIGTERM);
    waitpid(gCentre, nullptr, 0);
    const int64_t after = TotalSilver(dir);
    std::printf("transfer-password cost %s, %d clients, %.1f s, every commit synchronous=FULL\n",
                cost.c_str(), kClients, elapsed);
    std::printf("transfers %zu (%d refused)  %.1f /s  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
                all.size(), refused.load(), all.size() / elapsed, pct(0.50), pct(0.99),
                all.empty() ? 0.0 : all.back());
    std::printf("sum of silver %s (%lld -> %lld)\n", before == after ? "conserved" : "CHANGED",
                static_cast<long long>(before), static_cast<long long>(after));
    std::filesystem::remove_all(dir);
    // Exit code 2 means the total silver changed during the run.
    return before == after ? 0 : 2;
}
