/*
 * Implements length-prefixed framing over blocking TCP sockets. SendFrame and RecvFrame wrap their
 * work in a TimeoutOverride, which saves the socket's send or receive time-out, sets the per-call
 * value and puts the saved one back. Receiving takes two calls: a peek that returns the next
 * length without consuming it, skipping keep-alive markers, then a read of that frame with its
 * prefix. ConnectServer bounds the handshake by making the socket non-blocking only while it
 * connects.
 */
#include "net/framing.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace net {

namespace {

constexpr int kHeadBytes = 4;
// Four peeks in a row that see fewer than four bytes end with kStatusError rather than spinning;
// skipping a marker resets the count.
constexpr int kMaxPeeks = 4;

// EAGAIN or EWOULDBLOCK is how an expired SO_RCVTIMEO or SO_SNDTIMEO shows, so it maps to the
// retryable time-out status rather than a broken link.
int StatusForErrno(int e) {
    switch (e) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return kStatusTimeout;
        case ECONNRESET:
        case ECONNABORTED:
        case ENETRESET:
        case EPIPE:
        case ESHUTDOWN:
            return kStatusBroken;
        default:
            return kStatusError;
    }
}

// Byte 0 is least significant: bytes 01 02 00 00 give 0x201 = 513.
uint32_t LoadLe32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Sets the socket's send or receive time-out for one call and puts the old value back after.
class TimeoutOverride {
  public:
    TimeoutOverride(SocketHandle s, int option) : s_(s), option_(option) {}

    bool apply(int timeoutMs, int* err) {
        socklen_t size = sizeof saved_;
        if (getsockopt(s_, SOL_SOCKET, option_, &saved_, &size) != 0) {
            *err = errno;
            return false;
        }
        timeval wanted{};
        // 1500 ms becomes tv_sec 1 and tv_usec 500000; 0 gives a zero timeval, which the socket
        // takes as no limit.
        wanted.tv_sec = timeoutMs / 1000;
        wanted.tv_usec = (timeoutMs % 1000) * 1000;
        if (setsockopt(s_, SOL_SOCKET, option_, &wanted, sizeof wanted) != 0) {
            *err = errno;
            return false;
        }
        return true;
    }

    // One attempt; a failure turns whatever the work achieved into kStatusError.
    int restore(int result, int* err) {
        // Runs whether or not the work succeeded, so the saved time-out is put back on every path
        // once apply has passed.
        if (setsockopt(s_, SOL_SOCKET, option_, &saved_, sizeof saved_) != 0) {
            *err = errno;
            return kStatusError;
        }
        return result;
    }

  private:
    SocketHandle s_;
    int option_;
    timeval saved_{};
};

// Hands n bytes to the socket until all are taken. Returns 1, or a status.
int SendAll(SocketHandle s, const uint8_t* bytes, int n, int* err) {
    while (n > 0) {
        // MSG_NOSIGNAL makes a closed peer give EPIPE, mapped to kStatusBroken, instead of raising
        // SIGPIPE; a partial send advances the pointer and loops.
        const ssize_t sent = send(s, bytes, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            *err = errno;
            return StatusForErrno(errno);
        }
        if (sent == 0) return kStatusClosed;
        bytes += sent;
        n -= static_cast<int>(sent);
    }
    return 1;
}

// recv that retries on a signal. Returns the byte count, 0 on close, or a status (< 0).
int ReceiveSome(SocketHandle s, uint8_t* into, int want, int flags, int* err) {
    for (;;) {
        const ssize_t got = recv(s, into, static_cast<size_t>(want), flags);
        if (got >= 0) return static_cast<int>(got);
        if (errno == EINTR) continue;
        *err = errno;
        return StatusForErrno(errno);
    }
}

int SendChunks(SocketHandle s, const uint8_t* data, int len, int* err) {
    uint8_t stage[kChunkSize] = {};
    const uint32_t prefix = static_cast<uint32_t>(len);
    // The prefix is written least significant byte first, matching LoadLe32 on the receiving side.
    for (int i = 0; i < kHeadBytes; ++i) stage[i] = static_cast<uint8_t>(prefix >> (8 * i));
    // len 1000 sends 4 + 508 bytes in the first chunk, then 492 bytes from data + 508; len 100
    // sends one 104-byte chunk.
    const int firstPayload = std::min(len, kChunkSize - kHeadBytes);
    std::memcpy(stage + kHeadBytes, data, static_cast<size_t>(firstPayload));
    int status = SendAll(s, stage, kHeadBytes + firstPayload, err);
    if (status != 1) return status;
    for (int done = firstPayload; done < len;) {
        const int chunk = std::min(len - done, kChunkSize);
        status = SendAll(s, data + done, chunk, err);
        if (status != 1) return status;
        done += chunk;
    }
    return len;
}

int PeekLength(SocketHandle s, int* err) {
    int shortPeeks = 0;
    for (;;) {
        uint8_t head[kHeadBytes];
        const int got = ReceiveSome(s, head, kHeadBytes, MSG_PEEK, err);
        // 0 (closed) or any status ends the peek; a time-out here means no frame began within the
        // limit.
        if (got <= 0) return got;
        if (got < kHeadBytes) {
            if (++shortPeeks >= kMaxPeeks) return kStatusError;
            continue;
        }
        const uint32_t value = LoadLe32(head);
        if (value == kKeepAliveMarker) {
            // Consume the marker and look again; the peek showed all four bytes are there.
            const int taken = ReceiveSome(s, head, kHeadBytes, 0, err);
            if (taken <= 0) return taken;
            shortPeeks = 0;
            continue;
        }
        const auto length = static_cast<int32_t>(value);
        // Read as signed, values of 0x80000000 and above are negative, so they and 0 become
        // kStatusBadLength.
        return length > 0 ? length : kStatusBadLength;
    }
}

int ReadFrame(SocketHandle s, uint8_t* data, int len, int* err) {
    uint8_t stage[kChunkSize];
    // The read also covers the 4-byte prefix the peek left in the stream: len 600 means 604 bytes,
    // at most 512 per receive.
    int remaining = len + kHeadBytes;
    int prefixLeft = kHeadBytes;  // the prefix may arrive split over several receives
    int appended = 0;
    while (remaining > 0) {
        std::memset(stage, 0, sizeof stage);
        const int got = ReceiveSome(s, stage, std::min(remaining, kChunkSize), 0, err);
        if (got <= 0) return got;
        // Prefix bytes are dropped from whatever arrives first: a 2-byte receive skips both and
        // leaves 2 prefix bytes for the next receive.
        const int skip = std::min(prefixLeft, got);
        prefixLeft -= skip;
        std::memcpy(data + appended, stage + skip, static_cast<size_t>(got - skip));
        appended += got - skip;
        remaining -= got;
    }
    return appended;
}

}  // namespace

namespace {

// connect() that waits at most timeoutMs for the handshake; the socket stays blocking
// afterwards. Returns 0 or an errno value.
int ConnectWithin(SocketHandle s, const sockaddr_in& address, int timeoutMs) {
    const auto* peer = reinterpret_cast<const sockaddr*>(&address);
    if (timeoutMs <= 0) return connect(s, peer, sizeof address) == 0 ? 0 : errno;
    const int flags = fcntl(s, F_GETFL, 0);
    // Non-blocking only for the handshake, so connect returns EINPROGRESS and poll can bound the
    // wait.
    if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
    int error = 0;
    if (connect(s, peer, sizeof address) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd p{s, POLLOUT, 0};
            int ready;
            do {
                ready = poll(&p, 1, timeoutMs);
            } while (ready < 0 && errno == EINTR);
            if (ready == 0) {
                error = ETIMEDOUT;
            } else if (ready < 0) {
                error = errno;
            } else {
                socklen_t size = sizeof error;
                // Writability only means the handshake ended; SO_ERROR tells whether it succeeded,
                // 0 meaning connected.
                if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
            }
        }
    }
    // The saved flags are put back on every path; a failure to do so is reported only when the
    // connect itself succeeded.
    if (fcntl(s, F_SETFL, flags) < 0 && error == 0) error = errno;
    return error;
}

}  // namespace

int ConnectServer(SocketHandle& slot, const std::string& dottedAddress, int port, int timeoutMs) {
    slot = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (slot < 0) {
        slot = kNoSocket;
        return 0;
    }
    // A frame above 508 bytes leaves in two writes: without this, Nagle's algorithm and the
    // peer's delayed ACK would hold the second write back for tens of milliseconds.
    const int on = 1;
    setsockopt(slot, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    int error = 0;
    // An out-of-range port, or an address inet_pton cannot parse as dotted IPv4, fails as EINVAL
    // without any connect attempt.
    if (port < 0 || port > 0xFFFF ||
        inet_pton(AF_INET, dottedAddress.c_str(), &address.sin_addr) != 1) {
        error = EINVAL;
    } else {
        error = ConnectWithin(slot, address, timeoutMs);
    }
    if (error != 0) {
        std::printf("ErrorCode = %d\n", error);
        std::fflush(stdout);
        return 0;
    }
    return 1;
}

int SendFrame(SocketHandle s, const uint8_t* data, int len, int timeoutMs, int* err) {
    // Without err there is nowhere to report an errno, so the call is refused before the socket is
    // touched.
    if (err == nullptr) return kStatusError;
    *err = 0;
    if (data == nullptr || len <= 0 || timeoutMs < 0) return kStatusError;
    TimeoutOverride timeout(s, SO_SNDTIMEO);
    if (!timeout.apply(timeoutMs, err)) return kStatusError;
    const int result = SendChunks(s, data, len, err);
    return timeout.restore(result, err);
}

int RecvFrame(SocketHandle s, uint8_t* data, int len, int timeoutMs, int* err) {
    if (err == nullptr) return kStatusError;
    *err = 0;
    const bool peek = data == nullptr || len == 0;
    // A length the caller's buffer cannot be trusted to hold is refused before any receive.
    if (timeoutMs < 0 || (!peek && (len < 0 || len > kMaxFrameLength))) return kStatusError;
    TimeoutOverride timeout(s, SO_RCVTIMEO);
    if (!timeout.apply(timeoutMs, err)) return kStatusError;
    const int result = peek ? PeekLength(s, err) : ReadFrame(s, data, len, err);
    return timeout.restore(result, err);
}

void CloseSocket(SocketHandle& slot) {
    // Repeated calls do nothing more: a slot already at kNoSocket returns at once.
    if (slot == kNoSocket) return;
    shutdown(slot, SHUT_RDWR);
    close(slot);
    slot = kNoSocket;
}

}  // namespace net
