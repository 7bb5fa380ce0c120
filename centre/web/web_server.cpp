#include "centre/web/web_server.h"

#include <algorithm>
#include <chrono>

#include "centre/core/log.h"

namespace centre {

WebServer::WebServer(asio::io_context& loop, ConnectionLimits* limits)
    : loop_(loop), limits_(limits), acceptor_(loop), retryTimer_(loop) {
    handler_ = [this](const HttpRequest& request) { return RouteWebRequest(request, content_); };
}

WebServer::~WebServer() { stop(); }

int WebServer::bind(const std::string& address, int port) {
    std::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) return -1;
    asio::ip::tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    // A burst of clients waits in the queue instead of being turned away.
    if (!ec)
        acceptor_.listen(
            std::max(1024, static_cast<int>(asio::socket_base::max_listen_connections)), ec);
    if (ec) {
        acceptor_.close(ec);
        return -1;
    }
    return acceptor_.local_endpoint().port();
}

void WebServer::serve(WebContent content) {
    content_ = std::move(content);
    acceptNext();
}

void WebServer::acceptNext() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            if (!failing_) LogWarning("web accept failed: " + ec.message() + "; retrying");
            failing_ = true;
            retryTimer_.expires_after(std::chrono::milliseconds(100));
            retryTimer_.async_wait([this](std::error_code waitError) {
                if (!waitError && acceptor_.is_open()) acceptNext();
            });
            return;
        }
        failing_ = false;
        std::unique_ptr<ConnectionSlot> slot;
        if (limits_) {
            std::error_code addressError;
            const auto remote = socket.remote_endpoint(addressError);
            slot = limits_->admit(addressError ? std::string("?") : remote.address().to_string(),
                                  "web");
            if (!slot) {
                std::error_code ignored;
                socket.close(ignored);
                acceptNext();
                return;
            }
        }
        auto connection = std::make_shared<HttpConnection>(std::move(socket), handler_, timeouts_,
                                                           std::move(slot));
        if (connections_.size() >= 2 * liveAtLastSweep_ + 64) {
            std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
            liveAtLastSweep_ = connections_.size();
        }
        connections_.push_back(connection);
        connection->start();
        acceptNext();
    });
}

void WebServer::stop() {
    std::error_code ignored;
    retryTimer_.cancel();
    acceptor_.close(ignored);
    for (auto& weak : connections_)
        if (auto connection = weak.lock()) connection->close();
    connections_.clear();
}

}  // namespace centre
