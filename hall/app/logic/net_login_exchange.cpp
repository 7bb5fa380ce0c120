#include "hall/app/logic/net_login_exchange.h"

#include <QThread>

#include "net/exchange.h"

namespace hall::app {

namespace {
constexpr int kPaceMs = 50;  // the pause after a synchronous send
}

NetLoginExchange::NetLoginExchange(net::NetSession& session, QObject* parent)
    : QObject(parent), session_(session) {
    receiver_ = std::make_shared<QtPacketReceiver>(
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

bool NetLoginExchange::connectGame(const std::string& dottedAddress, int port) {
    return session_.ConnectGame(dottedAddress, port) == net::LinkResult::kOk;
}

int NetLoginExchange::sendNow(net::Packet& packet, int timeoutMs) {
    const int result = net::SendPacketNow(session_.GameSocket(), packet, timeoutMs);
    if (result != net::kStatusTimeout) QThread::msleep(kPaceMs);
    return result;
}

int NetLoginExchange::receiveReply(uint8_t* buf, int timeoutMs) {
    return net::ReceiveReplyFrame(session_.GameSocket(), buf, timeoutMs);
}

void NetLoginExchange::closeGame() { session_.CloseGameSocket(); }

void NetLoginExchange::dispatch(const uint8_t* bytes, int n, const std::string& address, int port) {
    session_.hub().Dispatch(bytes, n, address, port);
}

void NetLoginExchange::handle(std::unique_ptr<net::Packet> packet) {
    if (!handler_ || !packet) return;
    const login::PacketHandler handler = handler_;  // it may claim or release slot 0 itself
    handler(*packet);
}

}  // namespace hall::app
