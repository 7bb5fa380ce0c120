/*
 * Checks the packet exchange over a connected socket pair. SendPacketNow packs a message's header,
 * enciphers it and writes it after a four-byte length, and ReceiveReplyFrame reads one frame back
 * into a buffer. The tests compare the raw stream with hand-written bytes and check the statuses
 * for bad lengths, timeouts and a closed peer. They then send a login request through both ends
 * and unpack it.
 */
#include "net/exchange.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/messages.h"
#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

// Reads whatever is already queued without blocking. recv ends the loop with -1 once nothing is
// waiting, or with 0 once the peer has closed.
std::vector<uint8_t> Drain(int fd) {
    std::vector<uint8_t> out;
    uint8_t buf[2048];
    ssize_t got;
    while ((got = recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0)
        out.insert(out.end(), buf, buf + got);
    return out;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE.
void WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

TEST(SendPacketNow, PacksEnciphersAndFramesThePacket) {
    SocketPair pair;
    AskCounts ask;
    ask.userNumber = 700000;
    ask.value = 5;
    // The body is 13 header bytes plus a 4-byte value, 17 bytes in all. Enciphering pads it to 24,
    // which is the count returned and the count written in the prefix.
    EXPECT_EQ(SendPacketNow(pair.a, ask, 1000), 24);

    auto stream = Drain(pair.b);
    ASSERT_EQ(stream.size(), 28u);
    EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + 4),
              (std::vector<uint8_t>{0x18, 0, 0, 0}));
    // After deciphering, 700000 (0x0AAE60) appears little-endian at offset 4 and the value 5 at
    // offset 13, with zero padding after it.
    DecipherBlocks(stream.data() + 4, kPacketKey, 24);
    const std::vector<uint8_t> plain = {0x87, 0,    0, 0, 0x60, 0xAE, 0x0A, 0, 0, 0, 0, 0,
                                        0,    0x05, 0, 0, 0,    0,    0,    0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(stream.begin() + 4, stream.end()), plain);
}

TEST(SendPacketNow, RefusesAMessageLargerThanThePacket) {
    SocketPair pair;
    LoginRequest login;
    login.accountName = std::string(1200, 'a');
    // 1200 account bytes cannot fit in one packet, so nothing may reach the peer.
    EXPECT_EQ(SendPacketNow(pair.a, login, 100), kStatusError);
    EXPECT_TRUE(Drain(pair.b).empty());
}

TEST(ReceiveReplyFrame, Results) {
    const std::vector<uint8_t> frame = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        std::vector<uint8_t> sent;
        bool closePeer;
        int result;
        std::vector<uint8_t> leftOnSocket;
    };
    // This prefix reads 1001 little-endian. A rejected length must leave all of its bytes unread,
    // as leftOnSocket shows.
    const std::vector<uint8_t> tooLong = {0xE9, 0x03, 0, 0, 9, 9};
    const std::vector<uint8_t> marked = {0x4F, 0x97, 0x21, 0xC5, 8, 0, 0, 0,
                                         1,    2,    3,    4,    5, 6, 7, 8};
    const Case cases[] = {
        {"a frame", frame, false, 8, {}},
        {"after a keep-alive marker", marked, false, 8, {}},
        {"longer than a packet", tooLong, false, kStatusBadLength, tooLong},
        {"zero length", {0, 0, 0, 0}, false, kStatusBadLength, {0, 0, 0, 0}},
        {"nothing arrives", {}, false, kStatusTimeout, {}},
        {"peer closed", {}, true, kStatusClosed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        if (!c.sent.empty()) WriteAll(pair.b, c.sent);
        // Shutting down the write side makes the receiver see end of stream rather than a timeout.
        if (c.closePeer) shutdown(pair.b, SHUT_WR);
        uint8_t buf[kWireSize] = {};
        EXPECT_EQ(ReceiveReplyFrame(pair.a, buf, 30), c.result);
        if (c.result > 0) {
            EXPECT_EQ(std::vector<uint8_t>(buf, buf + c.result),
                      std::vector<uint8_t>(frame.begin() + 4, frame.end()));
        }
        EXPECT_EQ(Drain(pair.a), c.leftOnSocket);
    }
}

TEST(Exchange, RequestTravelsToAReceiverIntact) {
    SocketPair pair;
    GameServerLoginRequest request;
    request.userNumber = 700123;
    request.clientKind = 1;
    request.accountName = "\xD3\xCE\xCF\xB7";
    request.password = "secret";
    ASSERT_GT(SendPacketNow(pair.a, request, 1000), 0);

    Packet received;
    received.length = ReceiveReplyFrame(pair.b, received.wire, 1000);
    ASSERT_EQ(received.length, 32);  // 13 + 1 + 6 + 8 = 28, padded to 32
    received.decipher();
    ASSERT_TRUE(received.unpackHeader());
    const auto back = UnpackAs<GameServerLoginRequest>(received);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->userNumber, 700123);
    EXPECT_EQ(back->clientKind, 1);
    EXPECT_EQ(back->accountName, request.accountName);
    EXPECT_EQ(back->password, "secret");
}

}  // namespace
}  // namespace net
