/*
 * Owns the listener that makes a ServiceConnection for each accepted socket, and the state those
 * connections share. sessions_ maps a user to weak pointers of that user's open connections:
 * joined adds one, left removes one. silverChanged walks that map to send the new wallet to each
 * live connection, then hands the change to the notifier.
 */
#include "centre/service/service_server.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "centre/core/listener.h"
#include "centre/login/login_service.h"
#include "centre/service/service_connection.h"
#include "net/service/service_messages.h"

namespace centre {

ServiceServer::ServiceServer(asio::io_context& io, Database& db, LoginService& logins,
                             LoginGuards& guards, ServiceSettings settings)
    : io_(io), store_(db), logins_(logins), guards_(guards), settings_(std::move(settings)) {
    // An empty today function is replaced here, so today() can always call it.
    if (!settings_.today) settings_.today = LocalDateToday;
}

ServiceServer::~ServiceServer() { stop(); }

std::error_code ServiceServer::open(const std::string& address, int port,
                                    ConnectionLimits* limits) {
    // Each accepted socket gets its own ServiceConnection, which holds a reference to this server.
    listener_ = std::make_unique<Listener>(
        io_, "service", [this] { return std::make_unique<ServiceConnection>(*this); });
    listener_->setIdleTimeout(kServiceIdleTimeout);
    listener_->setLimits(limits);
    return listener_->open(address, port);
}

// Before open, and without a listener, the port reads as 0.
int ServiceServer::port() const { return listener_ ? listener_->port() : 0; }

void ServiceServer::stop() {
    if (listener_) listener_->stop();
}

void ServiceServer::setSilverNotifier(SilverNotifier* notifier) {
    // Passing null restores the do-nothing notifier, so notifier_ is never null.
    notifier_ = notifier ? notifier : &noNotifier_;
}

std::string ServiceServer::today() const { return settings_.today(); }

void ServiceServer::joined(int32_t user, const std::shared_ptr<Connection>& connection) {
    // A multimap lets one user hold several service connections at once.
    sessions_.emplace(user, connection);
}

void ServiceServer::left(int32_t user, const Connection* connection) {
    auto [first, last] = sessions_.equal_range(user);
    for (auto it = first; it != last;) {
        auto live = it->second.lock();
        // Removes the given connection and also drops any of the user's entries whose connection
        // no longer exists.
        if (!live || live.get() == connection)
            it = sessions_.erase(it);
        else
            ++it;
    }
}

void ServiceServer::silverChanged(int32_t user, int64_t silver, Connection* origin,
                                  const net::Packet* request) {
    // The packet carries an int32, so the wallet is clamped: -5 shows as 0 and 3000000000 shows as
    // 2147483647. The notifier still gets the full value.
    const int32_t shown =
        static_cast<int32_t>(std::clamp<int64_t>(silver, 0, std::numeric_limits<int32_t>::max()));
    // Collected first: a send may close a connection that reads nothing, and its closing
    // removes it from sessions_.
    std::vector<std::shared_ptr<Connection>> open;
    auto [first, last] = sessions_.equal_range(user);
    for (auto it = first; it != last; ++it)
        if (auto connection = it->second.lock(); connection && connection->isOpen())
            open.push_back(std::move(connection));
    for (const auto& connection : open) {
        auto update = net::service::ToLayout(net::service::SilverUpdate{user, shown});
        // The origin gets the update as the reply to its request only if it is among the user's
        // registered open connections. Otherwise it gets nothing here.
        if (connection.get() == origin && request)
            connection->reply(*request, update);
        else
            connection->send(update);
    }
    // The hall is told once per change, even when the user has no service connection open.
    notifier_->notifySilver(user, silver);
}

}  // namespace centre
