/*
 * Keeps one accept pending at a time: each completion starts the next accept, or after an error
 * waits kRetryDelay first. Accepted sockets pass through the limits when they are set; a refused
 * socket is closed, and an admitted one goes with its slot to the callback.
 */
#include "centre/core/accept_loop.h"

#include "centre/core/log.h"

namespace centre {

AcceptLoop::AcceptLoop(asio::ip::tcp::acceptor& acceptor, std::string name, Accepted accepted)
    : acceptor_(acceptor),
      name_(std::move(name)),
      accepted_(std::move(accepted)),
      retryTimer_(acceptor.get_executor()) {}

void AcceptLoop::acceptNext() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) {
            // A cancelled accept or a closed acceptor ends the chain for good, since nothing else
            // calls acceptNext.
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            // The waiting peer stays queued, so an immediate retry would fail at once again.
            ++failures_;
            if (!failing_) LogWarning(name_ + " accept failed: " + ec.message() + "; retrying");
            failing_ = true;
            retryTimer_.expires_after(kRetryDelay);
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
            // Peers whose address cannot be read all share the one key "?" in the limits.
            slot = limits_->admit(addressError ? std::string("?") : remote.address().to_string(),
                                  name_);
            if (!slot) {
                std::error_code ignored;
                socket.close(ignored);
                acceptNext();
                return;
            }
        }
        accepted_(std::move(socket), std::move(slot));
        acceptNext();
    });
}

}  // namespace centre
