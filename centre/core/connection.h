#pragma once
// One accepted TCP connection on the loop thread: reads frames asynchronously, hands each
// packet to its handler, and writes replies in order. Kept alive by its pending operations.
#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "centre/core/connection_handler.h"
#include "centre/core/connection_limits.h"
#include "net/packet.h"

namespace centre {

class Connection : public std::enable_shared_from_this<Connection> {
  public:
    // A peer that leaves this many replies unread is dropped rather than buffered without end.
    static constexpr size_t kMaxQueuedFrames = 512;

    // A frame whose bytes have begun to arrive must be complete within this time; a peer that
    // stalls mid-frame would otherwise hold its connection for good.
    static constexpr std::chrono::milliseconds kFrameTimeout{30000};

    // A connection that sends no frame for idleTimeout is closed; zero means never.
    Connection(asio::ip::tcp::socket socket, std::string listenerName, uint64_t id,
               std::chrono::milliseconds frameTimeout = kFrameTimeout,
               std::chrono::milliseconds idleTimeout = std::chrono::milliseconds{0});
    ~Connection();

    // Takes the handler and starts reading. Call once, right after construction. The slot,
    // if any, is this connection's place under the connection limits, freed when it closes.
    void start(std::unique_ptr<ConnectionHandler> handler,
               std::unique_ptr<ConnectionSlot> slot = nullptr);

    // Called from onPacket: read no further frame until resumeReading(), so a request that
    // is answered later (say, after a password check on a worker) is the only one in flight.
    // The idle time-out does not run while reading is held.
    void holdReading() { held_ = true; }
    void resumeReading();
    // From now on the connection stays open however long it is quiet (for a link whose peer
    // sends nothing by design once it has identified itself).
    void stopIdleTimeout();

    // Packs and enciphers the message and queues its frame; dropped (and logged) if it does
    // not fit the wire buffer or the connection is closed.
    void send(net::Packet& message);
    // As send, but first copies the request's route slot and sequence into the reply, so the
    // client's route table finds the window that asked.
    void reply(const net::Packet& request, net::Packet& message);

    // Closes the socket; the handler's onClosed runs once. Safe to call repeatedly.
    void close();

    bool isOpen() const { return !closed_; }
    uint64_t id() const { return id_; }
    const std::string& peer() const { return peer_; }
    const std::string& peerHost() const { return peerHost_; }  // the address without the port
    uint32_t peerAddress() const { return peerAddress_; }      // IPv4, host order

  private:
    void readLength();
    void readPayload(int length);
    void writeNext();
    void armFrameDeadline();     // on the first byte of a frame; no-op while armed
    void disarmFrameDeadline();  // the frame is complete
    void noteActivity();         // a whole frame or marker arrived: the idle clock restarts
    void armIdleTimer();
    std::string tag() const;

    asio::ip::tcp::socket socket_;
    std::string listenerName_;
    uint64_t id_;
    std::string peer_;
    std::string peerHost_;
    uint32_t peerAddress_ = 0;
    std::unique_ptr<ConnectionHandler> handler_;
    std::array<uint8_t, 4> lengthBytes_{};
    std::array<uint8_t, net::kWireSize> payload_{};
    asio::steady_timer frameTimer_;
    std::chrono::milliseconds frameTimeout_;
    bool frameDeadlineArmed_ = false;
    uint64_t frameSerial_ = 0;                 // tells a stale deadline from the current one
    std::deque<std::vector<uint8_t>> outbox_;  // frames waiting; the front one is being written
    asio::steady_timer idleTimer_;
    std::chrono::milliseconds idleTimeout_;
    std::chrono::steady_clock::time_point idleDeadline_;
    bool held_ = false;         // holdReading() is in force
    bool readPending_ = false;  // a read is due once the hold ends
    std::unique_ptr<ConnectionSlot> slot_;
    bool closed_ = false;
    bool closing_ = false;  // a close is posted: nothing more is queued
};

}  // namespace centre
