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
      retryTimer_(io) {}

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
    port_ = acceptor_.local_endpoint().port();
    acceptNext();
    return {};
}

void Listener::acceptNext() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            // The waiting peer stays queued, so an immediate retry would fail at once again.
            ++acceptFailures_;
            if (!failing_) LogWarning(name_ + " accept failed: " + ec.message() + "; retrying");
            failing_ = true;
            retryTimer_.expires_after(kAcceptRetryDelay);
            retryTimer_.async_wait([this](std::error_code waitError) {
                if (!waitError && acceptor_.is_open()) acceptNext();
            });
            return;
        }
        if (failing_) LogWarning(name_ + " accepts connections again");
        failing_ = false;
        std::unique_ptr<ConnectionSlot> slot;
        if (limits_) {
            std::error_code addressError;
            const auto remote = socket.remote_endpoint(addressError);
            slot = limits_->admit(addressError ? std::string("?") : remote.address().to_string(),
                                  name_);
            if (!slot) {
                std::error_code ignored;
                socket.close(ignored);
                acceptNext();
                return;
            }
        }
        auto connection = std::make_shared<Connection>(std::move(socket), name_, nextId_++,
                                                       frameTimeout_, idleTimeout_);
        // Closed connections leave the list in batches, so the sweep costs little per accept.
        if (connections_.size() >= 2 * liveAtLastSweep_ + 64) {
            std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
            liveAtLastSweep_ = connections_.size();
        }
        connections_.push_back(connection);
        connection->start(factory_(), std::move(slot));
        acceptNext();
    });
}

void Listener::stop() {
    std::error_code ignored;
    retryTimer_.cancel();
    acceptor_.close(ignored);
    for (auto& weak : connections_)
        if (auto connection = weak.lock()) connection->close();
    connections_.clear();
}

}  // namespace centre
