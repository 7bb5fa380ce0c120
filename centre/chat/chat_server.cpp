#include "centre/chat/chat_server.h"

#include <stdexcept>

#include "centre/chat/chat_connection.h"
#include "centre/core/connection.h"
#include "centre/core/listener.h"

namespace centre {

ChatServer::ChatServer(asio::io_context& loop, const GameServers& games, ConnectionLimits* limits)
    : loop_(loop), games_(games), limits_(limits) {}

ChatServer::~ChatServer() { stop(); }

void ChatServer::open(const std::string& address, int port) {
    listener_ = std::make_unique<Listener>(
        loop_, "chat", [this] { return std::make_unique<ChatConnection>(*this); });
    listener_->setIdleTimeout(idleTimeout_);
    listener_->setLimits(limits_);
    if (auto error = listener_->open(address, port))
        throw std::runtime_error("cannot listen for chat on " + address + ":" +
                                 std::to_string(port) + ": " + error.message());
}

int ChatServer::port() const { return listener_ ? listener_->port() : 0; }

void ChatServer::stop() {
    if (listener_) listener_->stop();
}

bool ChatServer::join(Connection& connection, int32_t userNumber, RoomKey room) {
    if (games_.occupancy().roomOf(userNumber) != room) return false;
    if (games_.roomHolderAddress(userNumber) != connection.peerHost()) return false;
    auto [entry, added] = joined_.try_emplace(userNumber, &connection);
    if (!added) {
        // A newer link replaces the old one, which is closed.
        Connection* old = entry->second;
        entry->second = &connection;
        old->close();
    }
    return true;
}

void ChatServer::closed(Connection& connection) {
    for (auto it = joined_.begin(); it != joined_.end(); ++it)
        if (it->second == &connection) {
            joined_.erase(it);
            return;
        }
}

void ChatServer::userLeft(int32_t userNumber) {
    auto found = joined_.find(userNumber);
    if (found == joined_.end()) return;
    Connection* link = found->second;
    joined_.erase(found);
    link->close();
}

}  // namespace centre
