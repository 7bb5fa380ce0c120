#include "centre/core/listener.h"

#include <algorithm>

#include "centre/core/log.h"

namespace centre {

Listener::Listener(asio::io_context& io, std::string name, HandlerFactory factory)
    : io_(io), name_(std::move(name)), factory_(std::move(factory)), acceptor_(io) {}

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
    acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return ec;
    port_ = acceptor_.local_endpoint().port();
    acceptNext();
    return {};
}

void Listener::acceptNext() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) {
            if (ec != asio::error::operation_aborted && acceptor_.is_open()) {
                LogWarning(name_ + " accept failed: " + ec.message());
                acceptNext();
            }
            return;
        }
        auto connection = std::make_shared<Connection>(std::move(socket), name_, nextId_++);
        std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
        connections_.push_back(connection);
        connection->start(factory_());
        acceptNext();
    });
}

void Listener::stop() {
    std::error_code ignored;
    acceptor_.close(ignored);
    for (auto& weak : connections_)
        if (auto connection = weak.lock()) connection->close();
    connections_.clear();
}

}  // namespace centre
