#pragma once
// The web and download server on the centre's loop: accepts web clients under the shared
// connection limits and answers each with one response (see web_routes.h for what).
#include <asio.hpp>
#include <memory>
#include <string>
#include <vector>

#include "centre/core/accept_loop.h"
#include "centre/core/connection_limits.h"
#include "centre/web/http_connection.h"
#include "centre/web/web_routes.h"

namespace centre {

class WebServer {
  public:
    // limits may be null (no limits); it must outlive the server's connections.
    WebServer(asio::io_context& loop, ConnectionLimits* limits);
    ~WebServer();

    // Binds address:port (0 = any free port) with a long listen queue; returns the bound
    // port, or -1.
    int bind(const std::string& address, int port);
    // Starts accepting and answering from `content`.
    void serve(WebContent content);
    // Stops accepting and closes every open web connection. Loop thread (or after the loop
    // has ended); safe to call twice.
    void stop();

    // Shorter limits for tests.
    void setTimeouts(HttpTimeouts timeouts) { timeouts_ = timeouts; }

  private:
    void accepted(asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot);

    asio::io_context& loop_;
    asio::ip::tcp::acceptor acceptor_;
    AcceptLoop accepts_;  // uses acceptor_
    HttpTimeouts timeouts_;
    WebContent content_;
    HttpConnection::Handler handler_;
    TrackedConnections<HttpConnection> connections_;
};

}  // namespace centre
