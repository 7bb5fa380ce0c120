// The hub: queue choice, route slots, request counter, SendNow and Dispatch.
#include "net/session_hub.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "net/messages.h"
#include "tests/support/recording_receiver.h"

namespace net {
namespace {

using std::chrono::milliseconds;
using test_support::RecordingReceiver;

// An enciphered header-only reply as a server sends it.
std::vector<uint8_t> ServerReply(int32_t type, uint8_t slot, int32_t sequence = 0) {
    // The fixed userNumber 123456 is what the Dispatch tests expect on delivered packets; the
    // 13-byte header enciphers to 16 bytes.
    Packet reply;
    reply.type = type;
    reply.userNumber = 123456;
    reply.sequence = sequence;
    reply.routeSlot = slot;
    reply.packHeader();
    reply.encipher();
    return {reply.wire, reply.wire + reply.length};
}

// The head of a link's queue, deciphered with its header read back.
Packet QueuedHead(const SessionHub& hub, LinkKind link) {
    Packet head;
    // QueuedHead is called in QueuedCopyIsPackedEncipheredAndStamped after CopyHead has already
    // read the head, and it must find it again, so CopyHead leaves the head in the queue.
    EXPECT_TRUE(hub.CopyHead(link, head.wire, &head.length));
    head.decipher();
    EXPECT_TRUE(head.unpackHeader());
    return head;
}

// One int body with value 42: 13 + 4 = 17 bytes, padded to 24 once enciphered.
IntBody Request(int32_t type) {
    IntBody request;
    request.type = type;
    request.userNumber = 700123;
    request.value = 42;
    return request;
}

TEST(SessionHubTest, ChatTypesGoToTheChatQueueAndAllOthersToTheGameQueue) {
    const struct {
        int32_t type;
        LinkKind link;
    } cases[] = {{1500, LinkKind::kGame},
                 {1501, LinkKind::kChat},
                 {1599, LinkKind::kChat},
                 {1600, LinkKind::kGame},
                 {82, LinkKind::kGame}};
    for (const auto& c : cases) {
        // A fresh hub for each case, so both queue counts start at zero.
        SessionHub hub(milliseconds(0));
        IntBody request = Request(c.type);
        EXPECT_EQ(hub.Enqueue(request, nullptr), 1);
        const LinkKind other = c.link == LinkKind::kGame ? LinkKind::kChat : LinkKind::kGame;
        EXPECT_EQ(hub.QueuedCount(c.link), 1u) << "type " << c.type;
        EXPECT_EQ(hub.QueuedCount(other), 0u) << "type " << c.type;
    }
}

TEST(SessionHubTest, QueuedCopyIsPackedEncipheredAndStamped) {
    SessionHub hub(milliseconds(0));
    auto receiver = std::make_shared<RecordingReceiver>();
    IntBody request = Request(41);
    hub.Enqueue(request, receiver);

    // The caller's packet was packed and enciphered in place; the queue holds the same bytes.
    uint8_t raw[kWireSize];
    int rawLength = 0;
    ASSERT_TRUE(hub.CopyHead(LinkKind::kGame, raw, &rawLength));
    // Enqueue packs and enciphers the caller's own packet in place, so the caller's length is also
    // 24.
    EXPECT_EQ(rawLength, 24);  // 13 + 4, padded to whole blocks
    EXPECT_EQ(request.length, 24);
    EXPECT_EQ(0, std::memcmp(raw, request.wire, 24));

    Packet head = QueuedHead(hub, LinkKind::kGame);
    EXPECT_EQ(head.type, 41);
    EXPECT_EQ(head.userNumber, 700123);
    // The first enqueue of a fresh hub gets sequence 1 and, having a receiver, route slot 1.
    EXPECT_EQ(head.sequence, 1);
    EXPECT_EQ(head.routeSlot, 1);
    EXPECT_EQ(head.getInt32(), 42);
}

// New receivers take slots 1..19 in turn; the twentieth wraps to slot 1 and replaces the first, so
// a reply for slot 1 reaches only receivers[19].
TEST(SessionHubTest, TwentiethReceiverWrapsToSlotOneAndTakesOverItsReplies) {
    SessionHub hub(milliseconds(0));
    std::vector<std::shared_ptr<RecordingReceiver>> receivers;
    for (int i = 0; i < 20; ++i) {
        receivers.push_back(std::make_shared<RecordingReceiver>());
        IntBody request = Request(41);
        hub.Enqueue(request, receivers.back());
        const int expected = i < 19 ? i + 1 : 1;
        EXPECT_EQ(request.routeSlot, expected) << "receiver " << i;
    }
    const auto reply = ServerReply(42, 1);
    hub.Dispatch(reply.data(), static_cast<int>(reply.size()), "127.0.0.1", 5000);
    EXPECT_TRUE(receivers[0]->take().empty());
    EXPECT_EQ(receivers[19]->take().size(), 1u);
}

TEST(SessionHubTest, SameReceiverKeepsItsSlotAndNextSlotStays) {
    SessionHub hub(milliseconds(0));
    auto first = std::make_shared<RecordingReceiver>();
    auto second = std::make_shared<RecordingReceiver>();
    // A receiver seen before keeps its slot, so first uses 1 twice and second gets 2.
    IntBody a = Request(41), b = Request(42), c = Request(1502);
    hub.Enqueue(a, first);
    hub.Enqueue(b, first);
    hub.Enqueue(c, second);
    EXPECT_EQ(a.routeSlot, 1);
    EXPECT_EQ(b.routeSlot, 1);
    EXPECT_EQ(c.routeSlot, 2);
    IntBody none = Request(41);
    none.routeSlot = 9;
    // With no receiver, Enqueue overwrites any preset slot with 0.
    hub.Enqueue(none, nullptr);
    EXPECT_EQ(none.routeSlot, 0);
}

TEST(SessionHubTest, SequenceWrapsFrom127ToZeroAcrossEnqueueAndSendNow) {
    SessionHub hub(milliseconds(0));
    // Enqueue and SendNow share one counter: 127 enqueues give sequences 1..127, the next stamp
    // wraps to 0, and the one after that is 1 again.
    for (int i = 1; i <= 127; ++i) {
        IntBody request = Request(41);
        hub.Enqueue(request, nullptr);
        ASSERT_EQ(request.sequence, i);
    }
    IntBody now = Request(41);
    EXPECT_EQ(hub.SendNow(now), kStatusError);  // no socket, but the counter still moves
    EXPECT_EQ(now.sequence, 0);
    IntBody next = Request(41);
    hub.Enqueue(next, nullptr);
    EXPECT_EQ(next.sequence, 1);
}

TEST(SessionHubTest, DispatchRoutesBySlotAndDropsWhatItCannotRoute) {
    SessionHub hub(milliseconds(0));
    auto slotZero = std::make_shared<RecordingReceiver>();
    auto slotOne = std::make_shared<RecordingReceiver>();
    // Slot 0 is not handed out by Enqueue; replies to it go to the receiver set here.
    hub.SetSlotZero(slotZero);
    IntBody request = Request(41);
    hub.Enqueue(request, slotOne);

    const struct {
        const char* what;
        std::vector<uint8_t> frame;
        RecordingReceiver* expected;
    } cases[] = {
        {"slot 0", ServerReply(87, 0), slotZero.get()},
        {"slot 1", ServerReply(42, 1), slotOne.get()},
        {"empty slot 7", ServerReply(42, 7), nullptr},
        {"slot 20", ServerReply(42, 20), nullptr},
        {"slot 255", ServerReply(42, 255), nullptr},
        {"12 bytes", std::vector<uint8_t>(12, 0), nullptr},
        {"1001 bytes", std::vector<uint8_t>(1001, 0), nullptr},
    };
    for (const auto& c : cases) {
        hub.Dispatch(c.frame.data(), static_cast<int>(c.frame.size()), "10.1.2.3", 4003);
        // take empties each recorder, so every case is judged on its own deliveries.
        auto zero = slotZero->take();
        auto one = slotOne->take();
        EXPECT_EQ(zero.size(), c.expected == slotZero.get() ? 1u : 0u) << c.what;
        EXPECT_EQ(one.size(), c.expected == slotOne.get() ? 1u : 0u) << c.what;
        for (auto* got : {&zero, &one}) {
            for (const auto& packet : *got) {
                EXPECT_EQ(packet->peerPort, 4003);
                EXPECT_EQ(packet->peerAddress, 0x0302010Au);  // 10.1.2.3 in network order
                EXPECT_EQ(packet->userNumber, 123456);
            }
        }
    }
}

TEST(SessionHubTest, PacketForADestroyedReceiverIsDropped) {
    SessionHub hub(milliseconds(0));
    auto deliveries = std::make_shared<std::atomic<int>>(0);
    auto receiver = std::make_shared<RecordingReceiver>(deliveries);
    IntBody request = Request(41);
    hub.Enqueue(request, receiver);
    // The hub is left with no live owner of the receiver for slot 1.
    receiver.reset();  // the window closed before its reply came

    const auto reply = ServerReply(42, 1);
    hub.Dispatch(reply.data(), static_cast<int>(reply.size()), "127.0.0.1", 5000);
    EXPECT_EQ(deliveries->load(), 0);
    // Dispatching to a receiver that is gone delivers nothing and also clears slot 1's route.
    EXPECT_FALSE(hub.routes().find(1));
}

TEST(SessionHubTest, SendNowWritesOnTheLinkOfItsTypeAndKeepsTheRouteSlot) {
    SessionHub hub(milliseconds(0));
    int game[2], chat[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, game), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, chat), 0);
    hub.SetLinkSocket(LinkKind::kGame, game[0]);
    hub.SetLinkSocket(LinkKind::kChat, chat[0]);

    const struct {
        int32_t type;
        int peer;
    } cases[] = {{1502, chat[1]}, {41, game[1]}};
    for (const auto& c : cases) {
        IntBody request = Request(c.type);
        request.routeSlot = 5;
        // 24 is the padded enciphered length, and the preset route slot 5 is sent unchanged,
        // unlike with Enqueue.
        EXPECT_EQ(hub.SendNow(request), 24);
        Packet got;
        int err = 0;
        // The first call with no buffer reports the frame's length and the second reads the bytes,
        // as ReadPacket does in the support header.
        ASSERT_EQ(RecvFrame(c.peer, nullptr, 0, 1000, &err), 24);
        got.length = RecvFrame(c.peer, got.wire, 24, 1000, &err);
        got.decipher();
        ASSERT_TRUE(got.unpackHeader());
        EXPECT_EQ(got.type, c.type);
        EXPECT_EQ(got.routeSlot, 5);
    }
    // Nothing sent through SendNow is left in either queue.
    EXPECT_EQ(hub.QueuedCount(LinkKind::kGame) + hub.QueuedCount(LinkKind::kChat), 0u);

    hub.SetLinkSocket(LinkKind::kGame, kNoSocket);
    IntBody closed = Request(41);
    // With the game socket set to kNoSocket, SendNow reports kStatusError.
    EXPECT_EQ(hub.SendNow(closed), kStatusError);
    for (int fd : {game[0], game[1], chat[0], chat[1]}) close(fd);
}

}  // namespace
}  // namespace net
