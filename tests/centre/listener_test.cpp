// The listener when the process has no file descriptor left for a waiting peer.
#include "centre/core/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace centre {
namespace {

using namespace std::chrono_literals;

class IgnoreEverything : public ConnectionHandler {
    void onPacket(Connection&, const net::Packet&) override {}
};

template <class Predicate>
bool WaitFor(Predicate done, std::chrono::milliseconds limit = 3000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(Listener, OutOfDescriptorsRetriesCalmlyAndRecovers) {
    asio::io_context io;
    std::atomic<int> accepted{0};
    Listener listener(io, "test", [&] {
        ++accepted;
        return std::make_unique<IgnoreEverything>();
    });
    ASSERT_FALSE(listener.open("127.0.0.1", 0));
    std::thread loop([&] { io.run(); });

    // Leave the process a few spare descriptors, then take all of them but one.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                    std::filesystem::directory_iterator());
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(open + 64);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> fillers;
    for (int fd; (fd = fcntl(0, F_DUPFD, 0)) >= 0;) fillers.push_back(fd);
    ASSERT_FALSE(fillers.empty());
    close(fillers.back());
    fillers.pop_back();

    // The last descriptor goes to a client; its connection waits in the queue unaccepted.
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(listener.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const bool failed = WaitFor([&] { return listener.acceptFailures() > 0; });
    std::this_thread::sleep_for(400ms);
    const uint64_t failures = listener.acceptFailures();

    for (int fd : fillers) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(failed);
    // A retry every 100 ms gives a handful; retrying at once gives thousands.
    EXPECT_LE(failures, 20u);
    EXPECT_TRUE(WaitFor([&] { return accepted.load() == 1; })) << "not accepted after recovery";

    close(client);
    asio::post(io, [&] {
        listener.stop();
        io.stop();
    });
    loop.join();
}

}  // namespace
}  // namespace centre
