#include "hall/app/logic/net_login_exchange.h"

#include <sys/socket.h>

#include <QCoreApplication>
#include <QThread>
#include <cstring>
#include <vector>

#include "net/exchange.h"

namespace hall::app {

namespace {
constexpr int kPaceMs = 50;  // the pause after a synchronous send
}

NetLoginExchange::NetLoginExchange(net::NetSession& session, QObject* parent)
    : QObject(parent), session_(session) {
    receiver_ = std::make_shared<common::QtPacketReceiver>(
        this, [this](std::unique_ptr<net::Packet> p) { handle(std::move(p)); });
}

void NetLoginExchange::claimSlotZero(const void* owner, login::PacketHandler handler) {
    owner_ = owner;
    handler_ = std::move(handler);
    session_.hub().SetSlotZero(receiver_);
}

void NetLoginExchange::releaseSlotZero(const void* owner) {
    if (owner != owner_) return;
    owner_ = nullptr;
    handler_ = nullptr;  // packets still on their way are dropped
}

void NetLoginExchange::settle() {
    if (closePending_ && !wait_.busy()) {
        closePending_ = false;
        session_.CloseGameSocket();
    }
}

bool NetLoginExchange::connectGame(const std::string& dottedAddress, int port) {
    // Closed here, so that while the step runs the session holds no descriptor that another
    // thread could close under abandonWait(). A step an earlier attempt left behind is waited
    // for by run(), and ConnectGame closes what it leaves.
    if (!wait_.busy()) session_.CloseGameSocket();
    closePending_ = false;
    abandoned_.store(false);
    auto connected = std::make_shared<std::atomic<bool>>(false);
    net::NetSession& session = session_;
    std::atomic<bool>& abandoned = abandoned_;
    const bool waited = wait_.run([&session, &abandoned, connected, dottedAddress, port] {
        connected->store(session.ConnectGame(dottedAddress, port) == net::LinkResult::kOk);
        if (abandoned.load()) session.CloseGameSocket();
    });
    return waited && connected->load() && !abandoned_.load();
}

int NetLoginExchange::sendNow(net::Packet& packet, int timeoutMs) {
    settle();
    if (abandoned_.load()) return net::kStatusError;
    // Packed and enciphered here, as SendPacketNow does; the step thread gets its own copy of
    // the bytes, since an abandoned step may outlive the caller's packet.
    packet.packHeader();
    if (!packet.fitsWire()) return net::kStatusError;
    packet.encipher();
    auto bytes = std::make_shared<std::vector<uint8_t>>(packet.wire, packet.wire + packet.length);
    auto result = std::make_shared<std::atomic<int>>(net::kStatusError);
    const net::SocketHandle socket = session_.GameSocket();
    const bool waited = wait_.run([bytes, result, socket, timeoutMs] {
        int err = 0;
        const int sent = net::SendFrame(socket, bytes->data(), int(bytes->size()), timeoutMs, &err);
        if (sent != net::kStatusTimeout) QThread::msleep(kPaceMs);
        result->store(sent);
    });
    return waited && !abandoned_.load() ? result->load() : net::kStatusError;
}

int NetLoginExchange::receiveReply(uint8_t* buf, int timeoutMs) {
    settle();
    if (abandoned_.load()) return net::kStatusError;
    auto reply = std::make_shared<std::vector<uint8_t>>(net::kWireSize);
    auto result = std::make_shared<std::atomic<int>>(net::kStatusError);
    const net::SocketHandle socket = session_.GameSocket();
    const bool waited = wait_.run([reply, result, socket, timeoutMs] {
        result->store(net::ReceiveReplyFrame(socket, reply->data(), timeoutMs));
    });
    if (!waited || abandoned_.load()) return net::kStatusError;
    const int n = result->load();
    if (n > 0) std::memcpy(buf, reply->data(), size_t(n));
    return n;
}

void NetLoginExchange::closeGame() {
    if (wait_.busy()) {
        // A step still uses the socket: wake it and close once it has let go.
        closePending_ = true;
        abandonWait();
        return;
    }
    closePending_ = false;
    session_.CloseGameSocket();
}

void NetLoginExchange::abandonWait() {
    abandoned_.store(true);
    // Wakes a send or receive blocked on the socket; the descriptor stays open until the step
    // has ended (only this thread closes it while a step runs). A connect ends by its time-out.
    const net::SocketHandle socket = session_.GameSocket();
    if (socket != net::kNoSocket) ::shutdown(socket, SHUT_RDWR);
    wait_.abandon();
}

void NetLoginExchange::dispatch(const uint8_t* bytes, int n, const std::string& address, int port) {
    session_.hub().Dispatch(bytes, n, address, port);
    // A reply for slot 0 reaches its dialog before the exchange returns, so the dialog knows
    // whether its reply came.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void NetLoginExchange::handle(std::unique_ptr<net::Packet> packet) {
    if (!handler_ || !packet) return;
    const login::PacketHandler handler = handler_;  // it may claim or release slot 0 itself
    handler(*packet);
}

}  // namespace hall::app
