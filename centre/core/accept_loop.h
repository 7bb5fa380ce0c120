#pragma once
// Accepting on a bound acceptor, shared by the protocol listeners and the web server: a failed
// accept is retried after a pause (one warning per run of failures), and each accepted socket is
// admitted under the connection limits before it is handed on. Loop thread only.
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "centre/core/connection_limits.h"

namespace centre {

class AcceptLoop {
  public:
    using Accepted = std::function<void(asio::ip::tcp::socket, std::unique_ptr<ConnectionSlot>)>;

    // After a failed accept (say, no file descriptors left) the next try waits this long, so a
    // lasting failure does not spin the loop.
    static constexpr std::chrono::milliseconds kRetryDelay{100};

    // `acceptor` is the owner's and outlives the loop; `name` goes into logs and the limits.
    AcceptLoop(asio::ip::tcp::acceptor& acceptor, std::string name, Accepted accepted);

    // Connections are admitted under these limits (shared with other servers); none = all.
    void setLimits(ConnectionLimits* limits) { limits_ = limits; }
    // Starts accepting on the bound acceptor.
    void start() { acceptNext(); }
    // Stops retrying; the owner closes the acceptor.
    void stop() { retryTimer_.cancel(); }
    // Accepts that have failed so far; readable from any thread.
    uint64_t failures() const { return failures_.load(); }

  private:
    void acceptNext();

    asio::ip::tcp::acceptor& acceptor_;
    std::string name_;
    Accepted accepted_;
    asio::steady_timer retryTimer_;
    ConnectionLimits* limits_ = nullptr;  // owned by the application, outlives the loop
    std::atomic<uint64_t> failures_{0};
    bool failing_ = false;  // one warning per run of failures
};

// The connections a server has handed out, held weakly (their pending operations own them), so
// that a stop can close those still open. Closed ones leave the list in batches, so the sweep
// costs little per connection.
template <class C>
class TrackedConnections {
  public:
    void add(const std::shared_ptr<C>& connection) {
        if (list_.size() >= 2 * liveAtLastSweep_ + 64) {
            std::erase_if(list_, [](const auto& weak) { return weak.expired(); });
            liveAtLastSweep_ = list_.size();
        }
        list_.push_back(connection);
    }
    void closeAll() {
        for (auto& weak : list_)
            if (auto connection = weak.lock()) connection->close();
        list_.clear();
    }

  private:
    std::vector<std::weak_ptr<C>> list_;
    size_t liveAtLastSweep_ = 0;
};

}  // namespace centre
