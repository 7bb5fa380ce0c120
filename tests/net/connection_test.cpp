// The link threads over socketpairs: heartbeat, sending and receiving, loss reports and stops.
#include "net/connection.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "net/messages.h"
#include "tests/net/net_test_support.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_receiver.h"

namespace net {
namespace {

using namespace testing_support;
using test_support::FakeClock;
using test_support::RecordingReceiver;

using namespace std::chrono_literals;

class CountingObserver : public LinkObserver {
  public:
    void GameLinkLost() override { ++gameLost; }
    void ChatLinkLost() override { ++chatLost; }
    std::atomic<int> gameLost{0};
    std::atomic<int> chatLost{0};
};

// Fills the socket's send buffer so that the next send blocks until the peer reads.
void FillSendBuffer(int fd) {
    std::vector<char> junk(4096, 'x');
    while (send(fd, junk.data(), junk.size(), MSG_DONTWAIT) > 0) {
    }
}

// One link over a socketpair: `local` is the connection's end, `peer` the server's.
class LinkFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        local = fds[0];
        peer = fds[1];
        values.serverNumber = 12;
        values.roomNumber = 3;
        values.gamePort = 5123;
        values.userNumber = 888001;
        observerSlot = &observer;
        clock.now = 1'000'000;
    }
    void TearDown() override {
        game.Stop();
        chat.Stop();
        if (local >= 0) close(local);
        if (peer >= 0) close(peer);
    }
    Connection& link(LinkKind kind) {
        return kind == LinkKind::kGame ? static_cast<Connection&>(game) : chat;
    }
    void closePeer() {
        close(peer);
        peer = -1;
    }

    int local = -1, peer = -1;
    LinkTiming timing{1ms, 50, 50};
    FakeClock clock{1'000'000};
    LinkValues values;
    SessionHub hub{0ms};
    std::atomic<int> netRunning{1};
    CountingObserver observer;
    std::atomic<LinkObserver*> observerSlot{nullptr};
    HeartbeatTimer heartbeat{clock, hub, values};
    GameConnection game{hub, netRunning, timing, heartbeat, observerSlot};
    ChatConnection chat{hub, netRunning, timing, observerSlot};
};

TEST(HeartbeatTimerTest, FirstCheckSendsAtOnceThenOncePerMinute) {
    FakeClock clock;  // starts at 0, like a process that has just started
    LinkValues values;
    values.serverNumber = 7;
    values.roomNumber = 42;
    values.gamePort = 5001;
    values.userNumber = 812345;
    SessionHub hub(0ms);
    HeartbeatTimer timer(clock, hub, values);

    const struct {
        int64_t now;
        bool sends;
    } steps[] = {{0, true},       {1, false},       {59'999, false}, {60'000, true},
                 {60'000, false}, {119'999, false}, {200'000, true}};
    for (const auto& step : steps) {
        clock.now = step.now;
        const size_t before = hub.QueuedCount(LinkKind::kGame);
        EXPECT_EQ(timer.Tick(), step.sends) << "at " << step.now;
        EXPECT_EQ(hub.QueuedCount(LinkKind::kGame), before + (step.sends ? 1 : 0));
    }

    Packet head;
    ASSERT_TRUE(hub.CopyHead(LinkKind::kGame, head.wire, &head.length));
    head.decipher();
    ASSERT_TRUE(head.unpackHeader());
    EXPECT_EQ(head.type, 82);
    EXPECT_EQ(head.userNumber, 812345);
    EXPECT_EQ(head.routeSlot, 0);
    EXPECT_EQ(head.getInt32(), 7042);  // server * 1000 + room
    EXPECT_EQ(head.getInt32(), 5001);  // the game port

    timer.SetEnabled(false);
    clock.now = 1'000'000;
    EXPECT_FALSE(timer.Tick());
}

TEST_F(LinkFixture, GameLinkSendsHeartbeatAtOnceThenQueuedRequestsAndRoutesReplies) {
    auto receiver = std::make_shared<RecordingReceiver>();
    ASSERT_EQ(game.Start(local, "127.0.0.1", 5123), LinkResult::kOk);

    auto first = ReadPacket(peer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, 82);

    IntBody request;
    request.type = 41;
    hub.Enqueue(request, receiver);
    auto sent = ReadPacket(peer);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type, 41);
    EXPECT_EQ(sent->routeSlot, 1);
    EXPECT_TRUE(WaitUntil([&] { return hub.QueuedCount(LinkKind::kGame) == 0; }));

    ASSERT_TRUE(WriteReply(peer, 42, sent->routeSlot));
    ASSERT_TRUE(WaitUntil([&] { return receiver->count() == 1; }));
    auto replies = receiver->take();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]->type, 42);
    EXPECT_EQ(replies[0]->peerPort, 5123);
    EXPECT_EQ(replies[0]->peerAddress, 0x0100007Fu);

    // Quiet link: the receiving thread checks the heartbeat before every peek, and sends no
    // second one until a whole minute has passed on the clock. Two more clock reads mean that
    // at least one whole check ran at the current time; a heartbeat it queued would still be
    // queued or already be waiting at the peer.
    clock.now += HeartbeatTimer::kPeriodMs - 1;
    const int reads = clock.reads();
    ASSERT_TRUE(WaitUntil([&] { return clock.reads() >= reads + 2; }));
    EXPECT_EQ(hub.QueuedCount(LinkKind::kGame), 0u);
    int err = 0;
    EXPECT_EQ(RecvFrame(peer, nullptr, 0, 1, &err), kStatusTimeout);
    clock.now += 1;
    auto second = ReadPacket(peer);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->type, 82);
}

TEST_F(LinkFixture, ChatLinkSendsOnlyChatQueueAndNoHeartbeat) {
    ASSERT_EQ(chat.Start(local, "127.0.0.1", 4003), LinkResult::kOk);
    IntBody gameRequest, chatRequest;
    gameRequest.type = 41;
    chatRequest.type = 1504;
    hub.Enqueue(gameRequest, nullptr);
    hub.Enqueue(chatRequest, nullptr);
    auto sent = ReadPacket(peer);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type, 1504);
    // The next frame is the next chat request: the older game request was passed over, and
    // the chat link queued no heartbeat of its own (its threads never look at the clock).
    IntBody nextChat;
    nextChat.type = 1502;
    hub.Enqueue(nextChat, nullptr);
    auto next = ReadPacket(peer);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->type, 1502);
    EXPECT_EQ(hub.QueuedCount(LinkKind::kGame), 1u);
    EXPECT_EQ(clock.reads(), 0);
}

TEST_F(LinkFixture, LossIsReportedOnceByTheLinkThatSawIt) {
    for (LinkKind kind : {LinkKind::kGame, LinkKind::kChat}) {
        SCOPED_TRACE(kind == LinkKind::kGame ? "game" : "chat");
        TearDown();
        SetUp();
        observer.gameLost = 0;
        observer.chatLost = 0;
        const int threadsBefore = BaselineThreadCount();
        ASSERT_EQ(link(kind).Start(local, "127.0.0.1", 1), LinkResult::kOk);
        closePeer();
        auto& mine = kind == LinkKind::kGame ? observer.gameLost : observer.chatLost;
        auto& other = kind == LinkKind::kGame ? observer.chatLost : observer.gameLost;
        ASSERT_TRUE(WaitUntil([&] { return mine.load() == 1; }));
        // The receiving thread that reported has ended, so no second report can follow; the
        // sending thread runs on until the stop.
        ASSERT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore + 1; }));
        link(kind).Stop();
        EXPECT_EQ(mine.load(), 1);
        EXPECT_EQ(other.load(), 0);
    }
}

TEST_F(LinkFixture, UnusableFrameLengthEndsTheLinkAsLost) {
    // Zero, negative and oversized lengths cannot be skipped: the stream is lost.
    for (uint32_t length : {0u, 0xFFFFFFFDu, 1001u, 70000u}) {
        SCOPED_TRACE(length);
        TearDown();
        SetUp();
        observer.chatLost = 0;
        ASSERT_EQ(chat.Start(local, "127.0.0.1", 4003), LinkResult::kOk);
        uint8_t bytes[4];
        std::memcpy(bytes, &length, 4);  // little-endian host
        ASSERT_EQ(send(peer, bytes, 4, 0), 4);
        ASSERT_TRUE(WaitUntil([&] { return observer.chatLost.load() == 1; }));
        // Nothing was consumed: the four length bytes are still unread.
        uint8_t left[4];
        EXPECT_EQ(recv(local, left, 4, MSG_PEEK | MSG_DONTWAIT), 4);
    }
}

TEST_F(LinkFixture, PeerClosingAfterPartOfALengthEndsTheLinkAsLost) {
    // Two bytes of a length, then the peer is gone: the rest can never come, so the receiving
    // thread must report the loss instead of peeking the same two bytes for ever.
    for (LinkKind kind : {LinkKind::kGame, LinkKind::kChat}) {
        SCOPED_TRACE(kind == LinkKind::kGame ? "game" : "chat");
        TearDown();
        SetUp();
        observer.gameLost = 0;
        observer.chatLost = 0;
        ASSERT_EQ(link(kind).Start(local, "127.0.0.1", 1), LinkResult::kOk);
        const uint8_t part[2] = {0x18, 0x00};
        ASSERT_EQ(send(peer, part, 2, MSG_NOSIGNAL), 2);
        std::this_thread::sleep_for(5 * timing.pace);  // a few rounds of short peeks first
        ASSERT_EQ(shutdown(peer, SHUT_WR), 0);
        auto& mine = kind == LinkKind::kGame ? observer.gameLost : observer.chatLost;
        EXPECT_TRUE(WaitUntil([&] { return mine.load() == 1; }));
        link(kind).Stop();
        EXPECT_EQ(mine.load(), 1);
    }
}

TEST_F(LinkFixture, FrameStallingPastTheTimeOutEndsTheLinkAsLost) {
    // A length of 24 and only 10 of its bytes: the read times out with part of the frame
    // consumed. Nothing of it may be dispatched, and the link is lost, not read out of step.
    auto receiver = std::make_shared<RecordingReceiver>();
    hub.SetSlotZero(receiver);
    ASSERT_EQ(chat.Start(local, "127.0.0.1", 4003), LinkResult::kOk);
    uint8_t part[14] = {24, 0, 0, 0};
    ASSERT_EQ(send(peer, part, sizeof part, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof part));
    ASSERT_TRUE(WaitUntil([&] { return observer.chatLost.load() == 1; }));
    chat.Stop();
    EXPECT_EQ(receiver->count(), 0u);
    EXPECT_EQ(observer.chatLost.load(), 1);
}

TEST_F(LinkFixture, StopWakesBlockedCallsAtOnceAndReportsNothing) {
    LinkTiming slow{50ms, 30000, 10000};  // blocked calls would otherwise wait 30 s
    GameConnection blocked(hub, netRunning, slow, heartbeat, observerSlot);
    FillSendBuffer(local);
    ASSERT_EQ(blocked.Start(local, "127.0.0.1", 5000), LinkResult::kOk);
    // The heartbeat is queued at once and its send blocks on the full buffer; the receiving
    // thread blocks in its peek.
    ASSERT_TRUE(WaitUntil([&] { return hub.QueuedCount(LinkKind::kGame) == 1; }));
    std::this_thread::sleep_for(20ms);

    const auto started = std::chrono::steady_clock::now();
    blocked.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_FALSE(blocked.Running());
    EXPECT_EQ(observer.gameLost.load(), 0);
    blocked.Stop();  // again: nothing to do
}

TEST_F(LinkFixture, SendTimeOutKeepsTheGamePacketQueuedButDropsTheChatPacket) {
    // The game link's sending thread gives up and ends; the chat link's drops the packet and
    // runs on.
    const struct {
        LinkKind kind;
        int32_t type;
        size_t leftQueued;
        int threadsLeft;
    } cases[] = {{LinkKind::kGame, 41, 1, 1}, {LinkKind::kChat, 1502, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        heartbeat.Tick();  // spend this minute's heartbeat so it stays out of the game queue
        hub.ClearQueue(LinkKind::kGame);
        hub.ClearQueue(LinkKind::kChat);
        FillSendBuffer(local);
        IntBody request;
        request.type = c.type;
        hub.Enqueue(request, nullptr);
        const int threadsBefore = BaselineThreadCount();
        ASSERT_EQ(link(c.kind).Start(local, "127.0.0.1", 1), LinkResult::kOk);
        EXPECT_TRUE(WaitUntil([&] {
            return hub.QueuedCount(c.kind) == c.leftQueued &&
                   ThreadCount() == threadsBefore + c.threadsLeft;
        }));
        EXPECT_EQ(hub.QueuedCount(c.kind), c.leftQueued);
        EXPECT_EQ(observer.gameLost.load() + observer.chatLost.load(), 0);
    }
}

TEST_F(LinkFixture, ClearedNetRunningEndsThreadsQuietly) {
    const int threadsBefore = BaselineThreadCount();
    ASSERT_EQ(game.Start(local, "127.0.0.1", 5000), LinkResult::kOk);
    netRunning = 0;
    // Both threads end on their own, without a report, within one round.
    ASSERT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }));
    closePeer();  // would be a loss if a thread still ran
    game.Stop();
    EXPECT_EQ(observer.gameLost.load(), 0);
}

}  // namespace
}  // namespace net
