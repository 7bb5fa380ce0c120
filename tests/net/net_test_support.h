#pragma once
// Small helpers shared by the net/ tests: hand-written byte images, socket pairs, waiting for
// a condition with a deadline, and reading one packet off the far end of a link.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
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
