// Feeds an arbitrary byte stream to RecvFrame through a socket pair and receives frames as a
// receiving thread does: peek, give up on a length the buffer cannot hold, read, then decipher
// and unpack what arrived.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/framing.h"
#include "net/messages.h"
#include "net/packet.h"

namespace {

// The whole stream is written before reading starts, so it must fit the socket's buffer
// (a local stream socket holds well over this); the reader then meets end-of-stream, never
// a wait.
constexpr size_t kMaxStream = 16 * 1024;
constexpr int kTimeoutMs = 1000;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void Deliver(const uint8_t* payload, int length) {
    net::Packet received;
    std::memcpy(received.wire, payload, size_t(length));
    received.length = length;
    received.decipher();
    if (!received.unpackHeader()) return;  // shorter than a header: dropped
    if (std::unique_ptr<net::Packet> message = net::MakeLayoutFor(received.type)) {
        message->copyReceived(received);
        if (message->unpackHeader()) Require(message->cursor <= message->length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxStream) return -1;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    net::SocketHandle reader = fds[0];
    net::SocketHandle writer = fds[1];
    Require(WriteAll(writer, data, size));
    shutdown(writer, SHUT_WR);

    uint8_t buffer[net::kWireSize];
    for (;;) {
        int err = 0;
        const int length = net::RecvFrame(reader, nullptr, 0, kTimeoutMs, &err);
        Require(length != net::kStatusTimeout);    // everything was already there
        if (length <= 0) break;                    // closed, bad length or short stream
        if (length > net::kMaxFrameLength) break;  // cannot be held: the link counts as lost
        const int got = net::RecvFrame(reader, buffer, length, kTimeoutMs, &err);
        Require(got <= length);
        if (got != length) break;
        Deliver(buffer, got);
    }
    net::CloseSocket(reader);
    net::CloseSocket(writer);
    return 0;
}
