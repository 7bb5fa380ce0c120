#pragma once
// One client connection on an asio loop, as a hall holds it: connects (from a chosen local
// address), sends enciphered frames in order and reads frames, handing each deciphered packet
// to its owner. Loop thread only. The owner keeps it in a shared_ptr; close() drops the owner's
// callbacks, so nothing reaches an owner after it has closed the link.
#include <array>
#include <asio.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "net/packet.h"

namespace centre::virt {

class ClientLink : public std::enable_shared_from_this<ClientLink> {
  public:
    struct Events {
        std::function<void()> connected;
        std::function<void(const net::Packet&)> packet;
        // The link is gone (refused, reset, closed by the peer, or a frame that breaks the
        // stream); not called after close().
        std::function<void(std::error_code)> lost;
    };

    ClientLink(asio::io_context& loop, Events events);
    ~ClientLink();
    ClientLink(const ClientLink&) = delete;
    ClientLink& operator=(const ClientLink&) = delete;

    // Connects to server:port from `from` (empty = the system's choice). A loopback source
    // such as 127.3.0.7 lets many players look like many machines to the server.
    void connect(const asio::ip::address& server, int port, const asio::ip::address* from);
    // Packs, enciphers and queues the message; false when it does not fit or the link is down.
    bool send(net::Packet& message);
    // Closes once the queued frames are written (a hall's last words, such as leaving a
    // room); no event is delivered from now on.
    void closeWhenSent();
    // Shuts the socket; no event is delivered afterwards. Safe to call repeatedly.
    void close();
    bool isOpen() const { return open_; }

    // Bytes queued but not yet written (a stalled peer shows here).
    size_t queuedFrames() const { return outbox_.size(); }

  private:
    void readLength();
    void readPayload(int length);
    void writeNext();
    void fail(std::error_code ec);

    asio::ip::tcp::socket socket_;
    Events events_;
    std::array<uint8_t, 4> lengthBytes_{};
    std::array<uint8_t, net::kWireSize> payload_{};
    std::deque<std::vector<uint8_t>> outbox_;  // the front frame is being written
    bool connecting_ = false;
    bool closeWhenSent_ = false;
    bool open_ = false;
    bool closed_ = false;
};

}  // namespace centre::virt
