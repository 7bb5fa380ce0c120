// The listener when the process has no file descriptor left for a waiting peer.
#include "centre/core/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "centre/core/frame_codec.h"
#include "net/messages.h"

namespace centre {
namespace {

using namespace std::chrono_literals;

class IgnoreEverything : public ConnectionHandler {
    void onPacket(Connection&, const net::Packet&) override {}
};

class CountPackets : public ConnectionHandler {
  public:
    explicit CountPackets(std::atomic<int>& count) : count_(count) {}
    void onPacket(Connection&, const net::Packet&) override { ++count_; }

  private:
    std::atomic<int>& count_;
};

int ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::vector<uint8_t>& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// True when the peer has closed the connection within timeoutMs.
bool ClosedByPeer(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char byte;
    return recv(fd, &byte, 1, 0) <= 0;
}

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
    // Let the loop make its first round while descriptors are still free: under UBSan the
    // first check of each virtual call needs a pipe of its own and, without one, reports the
    // object as invalid.
    std::promise<void> firstRound;
    asio::post(io, [&] { firstRound.set_value(); });
    firstRound.get_future().wait();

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

// A peer that stalls in the middle of a frame loses its connection; one that is merely quiet
// between frames keeps it.
TEST(Listener, StalledFrameClosesButQuietPeerStays) {
    asio::io_context io;
    std::atomic<int> packets{0};
    Listener listener(io, "test", [&] { return std::make_unique<CountPackets>(packets); });
    listener.setFrameTimeout(200ms);
    ASSERT_FALSE(listener.open("127.0.0.1", 0));
    std::thread loop([&] { io.run(); });

    net::Heartbeat heartbeat;
    const std::vector<uint8_t> frame = EncodeFrame(heartbeat);
    const std::vector<uint8_t> marker = {0x4F, 0x97, 0x21, 0xC5};
    const std::vector<std::vector<uint8_t>> stalls = {
        {frame.begin(), frame.begin() + 2},  // half a length word
        {frame.begin(), frame.begin() + 9},  // the length and part of the payload
        {frame.begin(), frame.end() - 1},    // all but the last byte
    };
    for (const auto& partial : stalls) {
        const int fd = ConnectTo(listener.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, partial));
        EXPECT_TRUE(ClosedByPeer(fd, 3000)) << partial.size() << " bytes";
        close(fd);
    }

    const int quiet = ConnectTo(listener.port());
    ASSERT_GE(quiet, 0);
    ASSERT_TRUE(SendAll(quiet, marker));
    ASSERT_TRUE(SendAll(quiet, frame));
    std::this_thread::sleep_for(500ms);  // well past the frame time-out, between frames
    ASSERT_TRUE(SendAll(quiet, frame));
    EXPECT_TRUE(WaitFor([&] { return packets.load() == 2; }));
    EXPECT_FALSE(ClosedByPeer(quiet, 300));
    close(quiet);

    asio::post(io, [&] {
        listener.stop();
        io.stop();
    });
    loop.join();
}

// A connection that sends no frame for the idle time is closed; frames keep it open.
TEST(Listener, IdleConnectionsAreClosedAndLimitsRefuseTheSurplus) {
    asio::io_context io;
    std::atomic<int> packets{0};
    ConnectionLimitSettings settings;
    settings.perAddress = 2;
    ConnectionLimits limits(settings);
    Listener listener(io, "test", [&] { return std::make_unique<CountPackets>(packets); });
    listener.setIdleTimeout(400ms);
    listener.setLimits(&limits);
    ASSERT_FALSE(listener.open("127.0.0.1", 0));
    std::thread loop([&] { io.run(); });

    net::Heartbeat heartbeat;
    const std::vector<uint8_t> frame = EncodeFrame(heartbeat);
    const int idle = ConnectTo(listener.port());
    const int busy = ConnectTo(listener.port());
    const int surplus = ConnectTo(listener.port());
    ASSERT_GE(surplus, 0);
    EXPECT_TRUE(ClosedByPeer(surplus, 2000)) << "third connection from one address";
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(SendAll(busy, frame));
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(ClosedByPeer(idle, 3000));
    EXPECT_FALSE(ClosedByPeer(busy, 50));
    // The idle one's place is free again.
    const int again = ConnectTo(listener.port());
    ASSERT_TRUE(SendAll(again, frame));
    EXPECT_TRUE(WaitFor([&] { return packets.load() == 9; }));
    for (int fd : {idle, busy, surplus, again}) close(fd);

    asio::post(io, [&] {
        listener.stop();
        io.stop();
    });
    loop.join();
}

}  // namespace
}  // namespace centre
