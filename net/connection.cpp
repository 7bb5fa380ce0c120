#include "net/connection.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstring>
#include <system_error>

#include "net/messages.h"
#include "net/messages/game_server_login.h"

namespace net {

namespace {

// True when the peer has stopped sending (or the socket failed): bytes still waiting are all
// that will ever arrive.
bool PeerStoppedSending(SocketHandle s) {
    pollfd p{s, POLLIN | POLLRDHUP, 0};
    if (poll(&p, 1, 0) != 1) return false;
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

// ---- HeartbeatTimer ----

HeartbeatTimer::HeartbeatTimer(const Clock& clock, SessionHub& hub, const LinkValues& values)
    : clock_(clock), hub_(hub), values_(values) {}

bool HeartbeatTimer::Tick() {
    if (!enabled_.load()) return false;
    const int64_t now = clock_.nowMs();
    const int64_t last = lastMs_.load();
    if (last != kNever && (now <= last || now - last < kPeriodMs)) return false;

    Heartbeat beat = game_login::ToLayout(
        {values_.userNumber.load(),
         game_login::Location(values_.serverNumber.load(), values_.roomNumber.load()),
         values_.gamePort.load()});
    hub_.Enqueue(beat, nullptr);  // no receiver: route slot 0, no reply is awaited
    lastMs_.store(now);
    return true;
}

// ---- Connection ----

Connection::Connection(LinkKind kind, SessionHub& hub, const std::atomic<int>& netRunning,
                       const LinkTiming& timing)
    : kind_(kind), hub_(hub), netRunning_(netRunning), timing_(timing) {}

Connection::~Connection() { Stop(); }

LinkResult Connection::Start(SocketHandle socket, const std::string& address, int port) {
    Stop();
    if (socket == kNoSocket) return LinkResult::kNotConnected;
    socket_ = socket;
    address_ = address;
    port_ = port;
    try {
        receiver_ = std::jthread([this](std::stop_token stop) { receiveLoop(stop); });
    } catch (const std::system_error&) {
        socket_ = kNoSocket;
        return LinkResult::kReceiveThreadFailed;
    }
    try {
        sender_ = std::jthread([this](std::stop_token stop) { sendLoop(stop); });
    } catch (const std::system_error&) {
        Stop();
        return LinkResult::kSendThreadFailed;
    }
    return LinkResult::kOk;
}

void Connection::Stop() {
    if (!Running()) return;
    receiver_.request_stop();  // wakes a pause at once
    sender_.request_stop();
    // Wakes a receive or send blocked for up to the I/O time-out; the caller closes the socket
    // only after the join, so the descriptor cannot be reused under a running thread.
    if (socket_ != kNoSocket) ::shutdown(socket_, SHUT_RDWR);
    for (std::jthread* thread : {&receiver_, &sender_}) {
        if (!thread->joinable()) continue;
        // A thread cannot join itself (an observer that stopped the link it was told about):
        // it touches nothing after reportLost() returns, so it may run out on its own.
        if (thread->get_id() == std::this_thread::get_id()) {
            thread->detach();
        } else {
            thread->join();
        }
    }
    socket_ = kNoSocket;
}

bool Connection::keepGoing(const std::stop_token& stop) const {
    return !stop.stop_requested() && netRunning_.load() == 1;
}

void Connection::pause(const std::stop_token& stop) {
    std::unique_lock lock(pauseLock_);  // only to wait on pauseWake_
    pauseWake_.wait_for(lock, stop, timing_.pace, [] { return false; });
}

void Connection::linkLost(const std::stop_token& stop) {
    // A stop shuts the socket down, which looks like a loss from here: stay quiet then.
    if (!keepGoing(stop)) return;
    reportLost();
}

void Connection::receiveLoop(std::stop_token stop) {
    uint8_t buffer[kWireSize];
    while (keepGoing(stop)) {
        beforePeek();
        int err = 0;
        const int peeked = RecvFrame(socket_, nullptr, 0, timing_.ioTimeoutMs, &err);
        if (peeked == kStatusTimeout) continue;
        if (peeked == kStatusClosed || peeked == kStatusBroken || peeked == kStatusBadLength ||
            peeked > kMaxFrameLength) {
            // Closed, reset, or a length we cannot hold: the stream cannot be resynchronised.
            linkLost(stop);
            return;
        }
        if (peeked < 0) {  // short peeks or another error: try again, but not in a hot loop
            // Part of a length from a peer that has since closed can never be completed.
            if (PeerStoppedSending(socket_)) {
                linkLost(stop);
                return;
            }
            pause(stop);
            continue;
        }
        std::memset(buffer, 0, sizeof buffer);
        const int got = RecvFrame(socket_, buffer, peeked, timing_.ioTimeoutMs, &err);
        if (got <= 0) {
            // Closed or reset; or a read that failed part-way (a peer stalling mid-frame past
            // the time-out): its first bytes are consumed, the stream is out of step, and going
            // back to peeking would hand the frame's leftovers on as packets.
            linkLost(stop);
            return;
        }
        hub_.Dispatch(buffer, got, address_, port_);
        pause(stop);
    }
}

void Connection::sendLoop(std::stop_token stop) {
    uint8_t staging[kWireSize];
    while (keepGoing(stop)) {
        int length = 0;
        if (hub_.CopyHead(kind_, staging, &length)) {
            const int result =
                hub_.SendOnLink(kind_, socket_, staging, length, timing_.ioTimeoutMs);
            if (result == kStatusTimeout && endSendingOnTimeout()) return;  // head stays queued
            hub_.PopHead(kind_);  // sent, or dropped silently on failure
        }
        pause(stop);
    }
}

// ---- GameConnection / ChatConnection ----

GameConnection::GameConnection(SessionHub& hub, const std::atomic<int>& netRunning,
                               const LinkTiming& timing, HeartbeatTimer& heartbeat,
                               const std::atomic<LinkObserver*>& observer)
    : Connection(LinkKind::kGame, hub, netRunning, timing),
      heartbeat_(heartbeat),
      observer_(observer) {}

GameConnection::~GameConnection() { Stop(); }

void GameConnection::beforePeek() { heartbeat_.Tick(); }

void GameConnection::reportLost() {
    if (LinkObserver* observer = observer_.load()) observer->GameLinkLost();
}

ChatConnection::ChatConnection(SessionHub& hub, const std::atomic<int>& netRunning,
                               const LinkTiming& timing, const std::atomic<LinkObserver*>& observer)
    : Connection(LinkKind::kChat, hub, netRunning, timing), observer_(observer) {}

ChatConnection::~ChatConnection() { Stop(); }

void ChatConnection::reportLost() {
    if (LinkObserver* observer = observer_.load()) observer->ChatLinkLost();
}

}  // namespace net
