// The link threads over socketpairs: heartbeat, sending and receiving, loss reports and stops.
#include "net/connection.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "net/messages.h"
#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

using namespace std::chrono_literals;

class FakeClock : public Clock {
  public:
    int64_t nowMs() const override { return now.load(); }
    std::atomic<int64_t> now{0};
};

class CountingObserver : public LinkObserver {
  public:
    void GameLinkLost() override { ++gameLost; }
    void ChatLinkLost() override { ++chatLost; }
    std::atomic<int> gameLost{0};
    std::atomic<int> chatLost{0};
};

class RecordingReceiver : public PacketReceiver {
  public:
    void deliverPacket(std::unique_ptr<Packet> packet) override {
        std::lock_guard lock(mutex_);  // packets_
        packets_.push_back(std::move(packet));
    }
    size_t count() {
        std::lock_guard lock(mutex_);
        return packets_.size();
    }
    std::unique_ptr<Packet> first() {
        std::lock_guard lock(mutex_);
        return packets_.empty() ? nullptr : std::move(packets_.front());
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Packet>> packets_;
};

void WriteReply(int fd, int32_t type, uint8_t slot) {
    Packet reply;
    reply.type = type;
    reply.routeSlot = slot;
    reply.packHeader();
    reply.encipher();
    int err = 0;
    ASSERT_EQ(SendFrame(fd, reply.wire, reply.length, 1000, &err), reply.length);
}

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
    FakeClock clock;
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

    WriteReply(peer, 42, sent->routeSlot);
    ASSERT_TRUE(WaitUntil([&] { return receiver->count() == 1; }));
    auto reply = receiver->first();
    EXPECT_EQ(reply->type, 42);
    EXPECT_EQ(reply->peerPort, 5123);
    EXPECT_EQ(reply->peerAddress, 0x0100007Fu);

    // Quiet link: no second heartbeat until a minute has passed on the clock.
    std::this_thread::sleep_for(5 * std::chrono::milliseconds(timing.ioTimeoutMs));
    int err = 0;
    EXPECT_EQ(RecvFrame(peer, nullptr, 0, 1, &err), kStatusTimeout);
    clock.now += HeartbeatTimer::kPeriodMs;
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
    int err = 0;
    EXPECT_EQ(RecvFrame(peer, nullptr, 0, 3 * timing.ioTimeoutMs, &err), kStatusTimeout);
    EXPECT_EQ(hub.QueuedCount(LinkKind::kGame), 1u);
}

TEST_F(LinkFixture, LossIsReportedOnceByTheLinkThatSawIt) {
    for (LinkKind kind : {LinkKind::kGame, LinkKind::kChat}) {
        SCOPED_TRACE(kind == LinkKind::kGame ? "game" : "chat");
        TearDown();
        SetUp();
        observer.gameLost = 0;
        observer.chatLost = 0;
        ASSERT_EQ(link(kind).Start(local, "127.0.0.1", 1), LinkResult::kOk);
        closePeer();
        auto& mine = kind == LinkKind::kGame ? observer.gameLost : observer.chatLost;
        auto& other = kind == LinkKind::kGame ? observer.chatLost : observer.gameLost;
        ASSERT_TRUE(WaitUntil([&] { return mine.load() == 1; }));
        std::this_thread::sleep_for(20 * timing.pace);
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
    const struct {
        LinkKind kind;
        int32_t type;
        size_t leftQueued;
    } cases[] = {{LinkKind::kGame, 41, 1}, {LinkKind::kChat, 1502, 0}};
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
        ASSERT_EQ(link(c.kind).Start(local, "127.0.0.1", 1), LinkResult::kOk);
        if (c.leftQueued == 0) {
            EXPECT_TRUE(WaitUntil([&] { return hub.QueuedCount(c.kind) == 0; }));
        } else {
            std::this_thread::sleep_for(10 * std::chrono::milliseconds(timing.ioTimeoutMs));
            EXPECT_EQ(hub.QueuedCount(c.kind), c.leftQueued);
        }
        EXPECT_EQ(observer.gameLost.load() + observer.chatLost.load(), 0);
    }
}

TEST_F(LinkFixture, ClearedNetRunningEndsThreadsQuietly) {
    ASSERT_EQ(game.Start(local, "127.0.0.1", 5000), LinkResult::kOk);
    netRunning = 0;
    std::this_thread::sleep_for(3 * std::chrono::milliseconds(timing.ioTimeoutMs));
    closePeer();  // would be a loss if the threads still ran
    std::this_thread::sleep_for(3 * std::chrono::milliseconds(timing.ioTimeoutMs));
    game.Stop();
    EXPECT_EQ(observer.gameLost.load(), 0);
}

}  // namespace
}  // namespace net
