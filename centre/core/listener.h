#pragma once
// A TCP listener on the loop thread: accepts connections and gives each a fresh handler.
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "centre/core/accept_loop.h"
#include "centre/core/connection.h"
#include "centre/core/connection_handler.h"

namespace centre {

class Listener {
  public:
    using HandlerFactory = std::function<std::unique_ptr<ConnectionHandler>()>;

    Listener(asio::io_context& io, std::string name, HandlerFactory factory);

    // Binds address:port (port 0 = any free port) and starts accepting.
    std::error_code open(const std::string& address, int port);
    int port() const { return port_; }
    const std::string& name() const { return name_; }

    // How long a started frame may take to arrive completely (tests shorten it).
    void setFrameTimeout(std::chrono::milliseconds timeout) { frameTimeout_ = timeout; }
    // How long a connection may go without sending a frame; zero (the default) = for ever.
    void setIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }
    // Connections are admitted under these limits (shared with other listeners); none = all.
    void setLimits(ConnectionLimits* limits) { accepts_.setLimits(limits); }

    // Stops accepting and closes every connection still open. Loop thread only.
    void stop();

    // Accepts that have failed so far; readable from any thread.
    uint64_t acceptFailures() const { return accepts_.failures(); }

  private:
    void accepted(asio::ip::tcp::socket socket, std::unique_ptr<ConnectionSlot> slot);

    asio::io_context& io_;
    std::string name_;
    HandlerFactory factory_;
    asio::ip::tcp::acceptor acceptor_;
    AcceptLoop accepts_;  // uses acceptor_
    std::chrono::milliseconds frameTimeout_ = Connection::kFrameTimeout;
    std::chrono::milliseconds idleTimeout_{0};
    int port_ = 0;
    uint64_t nextId_ = 1;
    TrackedConnections<Connection> connections_;
};

}  // namespace centre
