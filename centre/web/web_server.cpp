/*
 * Runs the HTTP server. AcceptLoop hands each accepted socket and slot to accepted, which creates
 * a tracked HttpConnection using handler_. handler_ routes every request through RouteWebRequest
 * against content_. bind comes before serve, and serve stores the content before it starts
 * accepting.
 */
#include "centre/web/web_server.h"

#include <algorithm>
#include <chrono>

#include "centre/core/log.h"

namespace centre {

WebServer::WebServer(asio::io_context& loop, ConnectionLimits* limits)
    : loop_(loop),
      acceptor_(loop),
      accepts_(acceptor_, "web",
               [this](asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot) {
                   accepted(std::move(socket), std::move(slot));
               }) {
    accepts_.setLimits(limits);
    // The handler reads content_ as each request arrives, so requests see the content that serve
    // stored later.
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
    // Any failing step closes the acceptor, so a later bind starts from a closed acceptor.
    if (ec) {
        acceptor_.close(ec);
        return -1;
    }
    // Returns the port actually bound, so a request for port 0 learns which port was chosen.
    return acceptor_.local_endpoint().port();
}

void WebServer::serve(WebContent content) {
    content_ = std::move(content);
    accepts_.start();
}

void WebServer::accepted(asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot) {
    auto connection =
        std::make_shared<HttpConnection>(std::move(socket), handler_, timeouts_, std::move(slot));
    // The connection is tracked so that stop can close it.
    connections_.add(connection);
    connection->start();
}

void WebServer::stop() {
    std::error_code ignored;
    // Accepting stops before the connections are closed, so no new connection arrives after
    // closeAll.
    accepts_.stop();
    acceptor_.close(ignored);
    connections_.closeAll();
}

}  // namespace centre
