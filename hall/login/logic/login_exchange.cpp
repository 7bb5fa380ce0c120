#include "hall/login/logic/login_exchange.h"

#include "net/packet.h"

namespace hall::login {

ExchangeResult RunSyncExchange(LoginExchange& exchange, net::Packet& request,
                               const std::string& address, int port,
                               const std::function<void()>& afterSend) {
    if (!exchange.connectGame(address, port)) {
        exchange.closeGame();
        return ExchangeResult::ConnectFailed;
    }
    // A failed send shows up as a missing reply, as it does for the servers' silence.
    exchange.sendNow(request, kSendTimeoutMs);
    if (afterSend) afterSend();
    uint8_t buf[net::kWireSize] = {};
    const int n = exchange.receiveReply(buf, kReplyTimeoutMs);
    if (n <= 0) {
        exchange.closeGame();
        return ExchangeResult::ReplyFailed;
    }
    exchange.dispatch(buf, n, address, port);
    return ExchangeResult::Dispatched;
}

}  // namespace hall::login
