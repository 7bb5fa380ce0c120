/*
 * Tests length-prefixed framing on raw sockets. SendFrame writes a four-byte little-endian length
 * and then the payload in chunks. RecvFrame either peeks the next frame's length, when given a
 * null buffer, or reads the payload. ConnectServer opens a TCP connection. Most tests write
 * hand-built frames on one end of a socket pair and use Drain to see what is left unread on the
 * other. Further cases cover argument checks, status codes and frames split across writes, and
 * confirm that both calls leave the socket's own send and receive timeouts as they found them.
 */
#include "net/framing.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

void WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

// Builds a frame by hand: the prefix in little-endian byte order, then the payload. For example, 8
// gives 08 00 00 00.
std::vector<uint8_t> Frame(uint32_t prefix, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out = {uint8_t(prefix), uint8_t(prefix >> 8), uint8_t(prefix >> 16),
                                uint8_t(prefix >> 24)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Each byte is i*13+5 modulo 256. Because 13 is odd, any 256 consecutive bytes are distinct, so a
// misplaced byte shows.
std::vector<uint8_t> Pattern(int n) {
    std::vector<uint8_t> out(n);
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 13 + 5);
    return out;
}

// What is waiting on the socket, without blocking.
std::vector<uint8_t> Drain(int fd) {
    std::vector<uint8_t> out;
    uint8_t buf[2048];
    ssize_t got;
    while ((got = recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0)
        out.insert(out.end(), buf, buf + got);
    return out;
}

TEST(SendFrame, WritesLengthThenPayloadInChunksOfAtMost512) {
    struct Case {
        int length;
        std::vector<int> chunks;
    };
    // Prefix and payload go out together. 1 byte makes 5 and 508 makes exactly 512. 509 makes 513,
    // split 512 + 1, and 1000 makes 1004, split 512 + 492.
    const Case cases[] = {{1, {5}}, {508, {512}}, {509, {512, 1}}, {1000, {512, 492}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SocketPair pair(SOCK_SEQPACKET);  // keeps each send a record, so the peer sees the chunks
        const auto payload = Pattern(c.length);
        int err = -1;
        EXPECT_EQ(SendFrame(pair.a, payload.data(), c.length, 1000, &err), c.length);
        EXPECT_EQ(err, 0);

        std::vector<int> chunks;
        std::vector<uint8_t> stream;
        uint8_t buf[2048];
        ssize_t got;
        // Each recv on a SOCK_SEQPACKET socket returns one record, so the loop records the size of
        // each chunk as it was sent.
        while ((got = recv(pair.b, buf, sizeof buf, MSG_DONTWAIT)) > 0) {
            chunks.push_back(static_cast<int>(got));
            stream.insert(stream.end(), buf, buf + got);
        }
        EXPECT_EQ(chunks, c.chunks);
        EXPECT_EQ(stream, Frame(c.length, payload));
    }
}

TEST(RecvFrame, PeekSkipsKeepAliveMarkersAndReadTakesTheFrame) {
    SocketPair pair;
    const std::vector<uint8_t> marker = {0x4F, 0x97, 0x21, 0xC5};
    // The first peek must skip the three markers ahead of the frame.
    for (int i = 0; i < 3; ++i) WriteAll(pair.b, marker);
    const auto payload = Pattern(8);
    WriteAll(pair.b, Frame(8, payload));

    int err = -1;
    EXPECT_EQ(RecvFrame(pair.a, nullptr, 0, 1000, &err), 8);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(RecvFrame(pair.a, nullptr, 0, 1000, &err), 8);  // a peek consumes no frame

    std::vector<uint8_t> data(8);
    EXPECT_EQ(RecvFrame(pair.a, data.data(), 8, 1000, &err), 8);
    EXPECT_EQ(data, payload);
    // The read consumes the markers and the frame alike.
    EXPECT_TRUE(Drain(pair.a).empty());
}

TEST(RecvFrame, NonPositiveLengthIsBadAndStaysUnread) {
    const std::vector<std::vector<uint8_t>> prefixes = {
        {0x00, 0x00, 0x00, 0x00},  // 0
        {0xFF, 0xFF, 0xFF, 0xFF},  // -1
        {0x00, 0x00, 0x00, 0x80},  // INT32_MIN
        {0x4E, 0x97, 0x21, 0xC5},  // next to the marker, negative
    };
    // Read as a little-endian int32, each prefix is zero or negative. The peek must reject it and
    // leave all four bytes on the socket.
    for (const auto& prefix : prefixes) {
        SocketPair pair;
        WriteAll(pair.b, prefix);
        int err = -1;
        EXPECT_EQ(RecvFrame(pair.a, nullptr, 0, 1000, &err), kStatusBadLength);
        EXPECT_EQ(Drain(pair.a), prefix);
    }
}

TEST(RecvFrame, PeekStatuses) {
    struct Case {
        const char* name;
        std::function<void(SocketPair&)> arrange;
        int status;
        int err;
    };
    const Case cases[] = {
        // Two bytes and a stall: four short peeks in a row, then an error.
        {"stalled short prefix",
         [](SocketPair& p) {
             WriteAll(p.b, {0x10, 0x00});
         },
         kStatusError, 0},
        {"peer closed", [](SocketPair& p) { shutdown(p.b, SHUT_WR); }, kStatusClosed, 0},
        {"nothing arrives", [](SocketPair&) {}, kStatusTimeout, EAGAIN},
        {"peer gone with unread data",
         [](SocketPair& p) {
             // a writes bytes that b never reads, then b closes. The peek on a must report a
             // broken connection with ECONNRESET rather than a clean close.
             WriteAll(p.a, {1, 2, 3});
             close(p.b);
             p.b = -1;
         },
         kStatusBroken, ECONNRESET},
        {"length above one packet is reported as is",
         [](SocketPair& p) {
             // A peek reports 1001 and leaves the packet limit to the read, which refuses it in
             // ReadRefusesLengthAboveOnePacket.
             WriteAll(p.b, {0xE9, 0x03, 0x00, 0x00});
         },
         1001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        c.arrange(pair);
        int err = -1;
        // err is checked in every case, so a plain close and an oversized length must both leave
        // it 0.
        EXPECT_EQ(RecvFrame(pair.a, nullptr, 0, 30, &err), c.status);
        EXPECT_EQ(err, c.err);
    }
}

TEST(RecvFrame, ReadCompletesWhenTheFrameArrivesInPieces) {
    // Split points: part of the length prefix, exactly the prefix, prefix and part of the payload.
    for (const int split : {2, 4, 300}) {
        SCOPED_TRACE(split);
        SocketPair pair;
        const auto payload = Pattern(600);
        const auto frame = Frame(600, payload);
        // The first part goes out now and the rest 20 ms later from another thread. RecvFrame must
        // keep reading across that gap within its 2000 ms.
        WriteAll(pair.b, {frame.begin(), frame.begin() + split});
        std::thread late([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            WriteAll(pair.b, {frame.begin() + split, frame.end()});
        });
        std::vector<uint8_t> data(600);
        int err = -1;
        EXPECT_EQ(RecvFrame(pair.a, data.data(), 600, 2000, &err), 600);
        // The thread is joined before the pair leaves scope, because it writes to the pair.
        late.join();
        EXPECT_EQ(data, payload);
    }
}

TEST(RecvFrame, ReadRefusesLengthAboveOnePacket) {
    SocketPair pair;
    const auto frame = Frame(1001, Pattern(1001));
    WriteAll(pair.b, frame);
    std::vector<uint8_t> data(1001);
    int err = -1;
    // The caller's buffer is large enough, so the refusal comes from the packet limit alone.
    EXPECT_EQ(RecvFrame(pair.a, data.data(), 1001, 100, &err), kStatusError);
    EXPECT_EQ(Drain(pair.a), frame);  // nothing consumed
}

TEST(Framing, BadArguments) {
    SocketPair pair;
    const uint8_t byte = 1;
    uint8_t into[8];
    int err = 0;
    // Each call returns kStatusError. Only the kNoSocket call is expected to set err, to EBADF,
    // and nothing may reach the peer.
    EXPECT_EQ(SendFrame(pair.a, nullptr, 4, 100, &err), kStatusError);
    EXPECT_EQ(SendFrame(pair.a, &byte, 0, 100, &err), kStatusError);
    EXPECT_EQ(SendFrame(pair.a, &byte, -3, 100, &err), kStatusError);
    EXPECT_EQ(SendFrame(pair.a, &byte, 1, 100, nullptr), kStatusError);
    EXPECT_EQ(RecvFrame(pair.a, nullptr, 0, 100, nullptr), kStatusError);
    EXPECT_EQ(RecvFrame(pair.a, into, -1, 100, &err), kStatusError);
    EXPECT_EQ(SendFrame(kNoSocket, &byte, 1, 100, &err), kStatusError);
    EXPECT_EQ(err, EBADF);
    EXPECT_TRUE(Drain(pair.b).empty());
}

// getsockopt's result is not checked, so a failed read yields a zeroed timeval.
timeval TimeoutOf(int fd, int option) {
    timeval tv{};
    socklen_t size = sizeof tv;
    getsockopt(fd, SOL_SOCKET, option, &tv, &size);
    return tv;
}

TEST(Framing, TimeOutsAreRestoredAfterSuccessAndFailure) {
    struct Case {
        const char* name;
        std::function<int(SocketPair&)> run;
        int status;
    };
    const auto payload = Pattern(600);
    const Case cases[] = {
        {"send",
         [&](SocketPair& p) {
             int err;
             return SendFrame(p.a, payload.data(), 600, 50, &err);
         },
         600},
        {"peek",
         [&](SocketPair& p) {
             WriteAll(p.b, Frame(600, payload));
             int err;
             return RecvFrame(p.a, nullptr, 0, 50, &err);
         },
         600},
        {"read",
         [&](SocketPair& p) {
             WriteAll(p.b, Frame(600, payload));
             std::vector<uint8_t> data(600);
             int err;
             return RecvFrame(p.a, data.data(), 600, 50, &err);
         },
         600},
        {"peek timing out",
         [](SocketPair& p) {
             int err;
             return RecvFrame(p.a, nullptr, 0, 20, &err);
         },
         kStatusTimeout},
        {"send timing out on a full socket",
         [&](SocketPair& p) {
             const std::vector<uint8_t> filler(4096, 0);
             // Non-blocking writes fill the socket buffer until send fails, so SendFrame cannot
             // make progress and reaches its 20 ms timeout.
             while (send(p.a, filler.data(), filler.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
             }
             int err;
             return SendFrame(p.a, payload.data(), 600, 20, &err);
         },
         kStatusTimeout},
        {"send to a closed peer",
         [&](SocketPair& p) {
             close(p.b);
             p.b = -1;
             int err;
             return SendFrame(p.a, payload.data(), 600, 50, &err);
         },
         kStatusBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        // The values 7.25 s and 3 s are unusual on purpose, so a restore to zero or to the call's
        // own timeout would show.
        const timeval rcv{7, 250000}, snd{3, 0};
        setsockopt(pair.a, SOL_SOCKET, SO_RCVTIMEO, &rcv, sizeof rcv);
        setsockopt(pair.a, SOL_SOCKET, SO_SNDTIMEO, &snd, sizeof snd);
        // The kernel rounds to its tick, so compare with what it holds before the call.
        const timeval rcvBefore = TimeoutOf(pair.a, SO_RCVTIMEO);
        const timeval sndBefore = TimeoutOf(pair.a, SO_SNDTIMEO);
        ASSERT_EQ(rcvBefore.tv_sec, 7);
        ASSERT_EQ(sndBefore.tv_sec, 3);
        // Each case runs with its own 20 or 50 ms timeout. Afterwards both timeouts must match the
        // values read before the call, whether it succeeded or failed.
        EXPECT_EQ(c.run(pair), c.status);
        EXPECT_EQ(TimeoutOf(pair.a, SO_RCVTIMEO).tv_sec, rcvBefore.tv_sec);
        EXPECT_EQ(TimeoutOf(pair.a, SO_RCVTIMEO).tv_usec, rcvBefore.tv_usec);
        EXPECT_EQ(TimeoutOf(pair.a, SO_SNDTIMEO).tv_sec, sndBefore.tv_sec);
        EXPECT_EQ(TimeoutOf(pair.a, SO_SNDTIMEO).tv_usec, sndBefore.tv_usec);
    }
}

// A loopback listener on a free port.
struct Listener {
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reports. Each
    // test decides whether to listen, and none of these calls' results are checked.
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t size = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
        port = ntohs(addr.sin_port);
    }
    ~Listener() { close(fd); }
    int fd;
    int port = 0;
};

TEST(ConnectServer, ConnectsWithNoDelayAndKeepsTheSocketOnFailure) {
    Listener listening;
    ASSERT_EQ(listen(listening.fd, 1), 0);
    SocketHandle slot = kNoSocket;
    // 1 means connected, and the stored socket must have TCP_NODELAY switched on.
    ASSERT_EQ(ConnectServer(slot, "127.0.0.1", listening.port), 1);
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    getsockopt(slot, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size);
    EXPECT_NE(noDelay, 0);
    CloseSocket(slot);
    EXPECT_EQ(slot, kNoSocket);

    Listener notListening;  // bound but not listening: the connect is refused
    // Whether the address is dotted, out of range or a name, the call must return 0 against the
    // refusing port.
    for (const std::string address : {"127.0.0.1", "300.1.2.3", "localhost"}) {
        SCOPED_TRACE(address);
        SocketHandle failed = kNoSocket;
        EXPECT_EQ(ConnectServer(failed, address, notListening.port), 0);
        EXPECT_NE(failed, kNoSocket);  // stored at once; the caller closes it
        CloseSocket(failed);
    }
}

TEST(Framing, FullFrameOverLoopbackTcp) {
    Listener listening;
    ASSERT_EQ(listen(listening.fd, 1), 0);
    SocketHandle client = kNoSocket;
    ASSERT_EQ(ConnectServer(client, "127.0.0.1", listening.port), 1);
    const int server = accept(listening.fd, nullptr, nullptr);
    ASSERT_GE(server, 0);

    const auto payload = Pattern(1000);
    int sendResult = 0;
    // SendFrame runs on its own thread so the server side's peek and read overlap with it.
    std::thread sender([&] {
        int err;
        sendResult = SendFrame(client, payload.data(), 1000, 2000, &err);
    });
    int err = -1;
    const int peeked = RecvFrame(server, nullptr, 0, 2000, &err);
    std::vector<uint8_t> data(1000);
    // If the peek failed, 1 is passed instead, so the read still gets a positive length and the
    // failure shows in the checks below.
    const int read = RecvFrame(server, data.data(), peeked > 0 ? peeked : 1, 2000, &err);
    sender.join();
    EXPECT_EQ(sendResult, 1000);
    EXPECT_EQ(peeked, 1000);
    EXPECT_EQ(read, 1000);
    EXPECT_EQ(data, payload);

    CloseSocket(client);
    // Once the client closes, a peek on the server end must report kStatusClosed.
    EXPECT_EQ(RecvFrame(server, nullptr, 0, 2000, &err), kStatusClosed);
    close(server);
}

}  // namespace
}  // namespace net
