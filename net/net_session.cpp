/*
 * Owns the game and chat sockets, the two links that run threads on them, and the shared
 * netRunning flag and session values. Each public start, stop or exchange operation takes
 * controlLock_ for its whole body. A start first stops the link, then closes the old socket, then
 * connects and starts the link again. A socket is detached from the hub before it is closed.
 * Replies of synchronous exchanges are copied to the stack and dispatched only after the lock is
 * released, so a receiver can call straight back into the session.
 */
#include "net/net_session.h"

#include <thread>

#include "net/exchange.h"

namespace net {

// Members are built in their declaration order, so hub_, values_ and heartbeat_ exist before game_
// and chat_ take references to them. game_ and chat_ are given the timing_ member rather than the
// parameter. Reordering the declarations would hand them unbuilt objects.
NetSession::NetSession(const Clock& clock, const LinkTiming& timing)
    : timing_(timing),
      hub_(timing.pace),
      heartbeat_(clock, hub_, values_),
      game_(hub_, netRunning_, timing_, heartbeat_, observer_),
      chat_(hub_, netRunning_, timing_, observer_) {}

// Stops the threads and closes the sockets before any member they use is destroyed.
NetSession::~NetSession() { Shutdown(); }

void NetSession::SetServerAddress(const std::string& dottedAddress) {
    std::lock_guard lock(addressLock_);  // serverAddress_
    serverAddress_ = dottedAddress;
}

std::string NetSession::ServerAddress() const {
    std::lock_guard lock(addressLock_);  // serverAddress_
    return serverAddress_;
}

void NetSession::SetLocation(int32_t server, int32_t room) {
    // Each value is stored on its own, and the heartbeat reads them from values_.
    values_.serverNumber.store(server);
    values_.roomNumber.store(room);
}

bool NetSession::GameLinkRunning() const {
    std::lock_guard lock(controlLock_);  // the link's lifecycle
    return game_.Running();
}

bool NetSession::ChatLinkRunning() const {
    std::lock_guard lock(controlLock_);  // the link's lifecycle
    return chat_.Running();
}

// ---- sockets ----

void NetSession::closeGameSocketLocked() {
    hub_.SetLinkSocket(LinkKind::kGame, kNoSocket);  // waits for a SendNow on it to finish
    // The hub is cleared first so that no pending send is still using the descriptor when it is
    // closed.
    SocketHandle s = gameSocket_.load();
    if (s != kNoSocket) CloseSocket(s);
    gameSocket_.store(kNoSocket);
}

void NetSession::closeChatSocketLocked() {
    hub_.SetLinkSocket(LinkKind::kChat, kNoSocket);  // waits for a SendNow on it to finish
    SocketHandle s = chatSocket_.load();
    if (s != kNoSocket) CloseSocket(s);
    chatSocket_.store(kNoSocket);
}

LinkResult NetSession::connectLocked(std::atomic<SocketHandle>& slot, LinkKind link, int port) {
    SocketHandle s = kNoSocket;
    // ConnectServer counts as success only when it returns 1. On any other result a half-opened
    // handle is closed, and the slot keeps the kNoSocket its caller left there.
    if (ConnectServer(s, ServerAddress(), port, timing_.connectTimeoutMs) != 1) {
        if (s != kNoSocket) CloseSocket(s);
        return LinkResult::kConnectFailed;
    }
    slot.store(s);
    hub_.SetLinkSocket(link, s);
    return LinkResult::kOk;
}

void NetSession::CloseGameSocket() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    // Threads are stopped before the socket closes so that none of them is still using it.
    stopGameLocked();
    closeGameSocketLocked();
}

// ---- synchronous exchange ----

LinkResult NetSession::ConnectGame(const std::string& dottedAddress, int port) {
    std::lock_guard lock(controlLock_);  // start/stop operations
    // The old link and socket go first so the new address and port apply only to the new socket.
    // On failure the socket stays closed.
    stopGameLocked();
    closeGameSocketLocked();
    SetServerAddress(dottedAddress);
    SetGamePort(port);
    return connectLocked(gameSocket_, LinkKind::kGame, port);
}

LinkResult NetSession::ExchangeOnGame(Packet& request) {
    uint8_t reply[kWireSize];
    int got = kStatusError;
    {
        std::lock_guard lock(controlLock_);  // start/stop operations
        const SocketHandle s = gameSocket_.load();
        if (s == kNoSocket) return LinkResult::kNotConnected;
        // The socket is left open here, unlike the failure path below.
        if (game_.Running()) return LinkResult::kLoginFailed;  // the threads own the socket now
        if (SendPacketNow(s, request, timing_.ioTimeoutMs) > 0) {
            got = ReceiveReplyFrame(s, reply, timing_.replyTimeoutMs);
        }
        // got holds the size of the reply frame, and a failed send leaves it at kStatusError.
        // Either way the socket is closed.
        if (got <= 0) {
            closeGameSocketLocked();
            return LinkResult::kLoginFailed;
        }
    }
    // Outside the lock: a receiver on this thread may handle the reply at once and call back in.
    hub_.Dispatch(reply, got, ServerAddress(), GamePort());
    return LinkResult::kOk;
}

// ---- starting ----

LinkResult NetSession::startGameThreadsLocked() {
    const SocketHandle s = gameSocket_.load();
    if (s == kNoSocket) return LinkResult::kNotConnected;
    // netRunning is set before the threads start so they find it on.
    netRunning_.exchange(1);
    const LinkResult started = game_.Start(s, ServerAddress(), GamePort());
    if (started != LinkResult::kOk) closeGameSocketLocked();
    return started;
}

LinkResult NetSession::StartGameThreads() {
    std::lock_guard lock(controlLock_);           // start/stop operations
    // Calling this a second time returns kOk without restarting the link.
    if (game_.Running()) return LinkResult::kOk;  // already running on this socket
    return startGameThreadsLocked();
}

LinkResult NetSession::StartGameLink(std::weak_ptr<PacketReceiver> receiver,
                                     const std::string& dottedAddress, int port,
                                     ServerAuthBody request) {
    uint8_t reply[kWireSize];
    int got = kStatusError;
    {
        std::lock_guard lock(controlLock_);  // start/stop operations
        // The receiver takes slot zero before the login goes out, so the reply dispatched below is
        // routed to it.
        hub_.SetSlotZero(std::move(receiver));
        stopGameLocked();
        closeGameSocketLocked();
        SetServerAddress(dottedAddress);
        SetGamePort(port);
        if (connectLocked(gameSocket_, LinkKind::kGame, port) != LinkResult::kOk) {
            return LinkResult::kConnectFailed;
        }

        // These header fields overwrite whatever the caller put in the request.
        request.type = msg::kGameServerLoginRequest;
        request.userNumber = UserNumber();
        request.routeSlot = 0;
        if (SendPacketNow(gameSocket_.load(), request, timing_.ioTimeoutMs) > 0) {
            got = ReceiveReplyFrame(gameSocket_.load(), reply, timing_.replyTimeoutMs);
        }
        if (got <= 0) {
            closeGameSocketLocked();
            return LinkResult::kLoginFailed;
        }
        // If the threads fail to start, startGameThreadsLocked has already closed the socket, and
        // the reply is never dispatched.
        const LinkResult started = startGameThreadsLocked();
        if (started != LinkResult::kOk) return started;
    }
    // Last, and outside the lock, so that the reply's receiver finds the link running and may
    // go on at once (send the room request, start the chat link).
    hub_.Dispatch(reply, got, dottedAddress, port);
    return LinkResult::kOk;
}

LinkResult NetSession::StartChatLink() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    stopChatLocked();
    closeChatSocketLocked();
    // Connects to the address already stored by an earlier SetServerAddress. This call never sets
    // netRunning.
    if (connectLocked(chatSocket_, LinkKind::kChat, ChatPort()) != LinkResult::kOk) {
        return LinkResult::kConnectFailed;
    }
    const LinkResult started = chat_.Start(chatSocket_.load(), ServerAddress(), ChatPort());
    if (started != LinkResult::kOk) closeChatSocketLocked();
    return started;
}

// ---- stopping ----

void NetSession::stopGameLocked() {
    game_.Stop();
    // The queue is cleared only after the threads have stopped, so nothing queued for the old
    // socket is sent on the next one.
    hub_.ClearQueue(LinkKind::kGame);
}

void NetSession::stopChatLocked() {
    chat_.Stop();
    hub_.ClearQueue(LinkKind::kChat);
}

void NetSession::graceLocked() {
    // Gives a request queued just before the stop one round of the sending thread.
    if (game_.Running() || chat_.Running()) std::this_thread::sleep_for(timing_.pace);
}

void NetSession::StopAll() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    graceLocked();
    // netRunning is cleared before the links are stopped and the sockets closed.
    netRunning_.exchange(0);
    stopGameLocked();
    stopChatLocked();
    closeGameSocketLocked();
    closeChatSocketLocked();
}

void NetSession::StopGameLink() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    graceLocked();
    if (!chat_.Running()) netRunning_.exchange(0);
    stopGameLocked();
    closeGameSocketLocked();
}

void NetSession::StopChatLink() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    // netRunning is left as it is.
    stopChatLocked();
    closeChatSocketLocked();
}

void NetSession::Shutdown() {
    std::lock_guard lock(controlLock_);  // start/stop operations
    // Same steps as StopAll, but there is no graceLocked pause.
    netRunning_.exchange(0);
    stopGameLocked();
    stopChatLocked();
    closeGameSocketLocked();
    closeChatSocketLocked();
}

}  // namespace net
