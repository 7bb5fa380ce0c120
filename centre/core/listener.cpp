/*
 * Binds one TCP acceptor and passes each accepted socket, together with the place the shared
 * limits gave it, to a new Connection run by a handler from the factory. The AcceptLoop member
 * drives the accepts and calls accepted. stop ends the loop, then the acceptor, then every tracked
 * connection.
 */
#include "centre/core/listener.h"

#include <algorithm>
#include <string>

#include "centre/core/log.h"

namespace centre {

Listener::Listener(asio::io_context& io, std::string name, HandlerFactory factory)
    : io_(io),
      name_(std::move(name)),
      factory_(std::move(factory)),
      acceptor_(io),
      accepts_(acceptor_, name_,
               [this](asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot) {
                   // The callback captures this, so the listener has to outlive every accept the
                   // loop still has pending.
                   accepted(std::move(socket), std::move(slot));
               }) {}

std::error_code Listener::open(const std::string& address, int port) {
    std::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) return ec;
    asio::ip::tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (ec) return ec;
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    acceptor_.bind(endpoint, ec);
    if (ec) return ec;
    // A long queue: a burst of connections waits to be accepted instead of being turned away.
    acceptor_.listen(std::max(1024, static_cast<int>(asio::socket_base::max_listen_connections)),
                     ec);
    if (ec) return ec;
    // The port is read back, so a request for port 0 reports the port the system chose.
    port_ = acceptor_.local_endpoint().port();
    // Accepting starts only once listen has succeeded, so a failed open leaves no accept pending.
    accepts_.start();
    return {};
}

void Listener::accepted(asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot) {
    // Ids count up from 1 for each listener, so an id is unique only together with the listener's
    // name.
    auto connection = std::make_shared<Connection>(std::move(socket), name_, nextId_++,
                                                   frameTimeout_, idleTimeout_);
    // The connection is tracked before it starts, so stop() can reach it from the first moment.
    // The slot moves into it and frees its place when destroyed.
    connections_.add(connection);
    connection->start(factory_(), std::move(slot));
}

void Listener::stop() {
    std::error_code ignored;
    // Accepts stop first, so no new connection can join the set after closeAll has emptied it.
    accepts_.stop();
    acceptor_.close(ignored);
    connections_.closeAll();
}

}  // namespace centre
