#pragma once
// Small helpers shared by the net/ tests: hand-written byte images, socket pairs, waiting for
// a condition with a deadline, counting this process's threads, and reading or writing one
// packet at the far end of a link. The fakes of net/'s seams are in tests/support.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/framing.h"
#include "net/packet.h"

namespace net::testing_support {

// "0a 1b ..." -> bytes; every expected image in the tests is written by hand from the layouts.
inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

// Two connected sockets, closed at the end of the test.
struct SocketPair {
    explicit SocketPair(int kind = SOCK_STREAM) {
        int fds[2];
        if (socketpair(AF_UNIX, kind, 0, fds) == 0) {
            a = fds[0];
            b = fds[1];
        }
    }
    ~SocketPair() {
        if (a >= 0) close(a);
        if (b >= 0) close(b);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
    int a = -1, b = -1;
};

// Polls `condition` every millisecond until it holds or `limit` has passed.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Threads of this process. The first thread a process makes may bring helper threads of the
// runtime (a sanitizer's) with it, so one is made and joined before anything is counted. A
// thread leaves the count shortly after it returns, joined or not (the kernel may still list
// it for a moment after a join returns), so compare counts with WaitUntil.
inline int ThreadCount() {
    static const bool warmedUp = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmedUp;
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// The thread count to compare against later: read until a thread joined just before has left
// the count, so that a lingering entry cannot raise the baseline.
inline int BaselineThreadCount() {
    int count = ThreadCount();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int again = ThreadCount();
        if (again == count) return count;
        count = again;
    }
}

// Writes a header-only reply of `type` to `slot` on the server's end; true when it all went.
inline bool WriteReply(int fd, int32_t type, uint8_t slot) {
    Packet reply;
    reply.type = type;
    reply.routeSlot = slot;
    reply.packHeader();
    reply.encipher();
    int err = 0;
    return SendFrame(fd, reply.wire, reply.length, 1000, &err) == reply.length;
}

// Reads one frame on the server's end and returns it deciphered with its header read back.
inline std::optional<Packet> ReadPacket(int fd, int timeoutMs = 3000) {
    int err = 0;
    const int length = RecvFrame(fd, nullptr, 0, timeoutMs, &err);
    if (length <= 0 || length > kWireSize) return std::nullopt;
    Packet packet;
    packet.length = RecvFrame(fd, packet.wire, length, timeoutMs, &err);
    if (packet.length != length) return std::nullopt;
    packet.decipher();
    if (!packet.unpackHeader()) return std::nullopt;
    return packet;
}

}  // namespace net::testing_support
