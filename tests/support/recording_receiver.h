#pragma once
// A packet receiver that keeps what reaches it, for tests of routing and of the link threads.
// Delivery may come from any thread; every reader takes the same lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/packet.h"
#include "net/receiver.h"

namespace test_support {

class RecordingReceiver final : public net::PacketReceiver {
  public:
    // `deliveries`, when given, counts deliveries and outlives the receiver, so a test can
    // show that nothing reached a receiver after it was destroyed.
    explicit RecordingReceiver(std::shared_ptr<std::atomic<int>> deliveries = nullptr);
    void deliverPacket(std::unique_ptr<net::Packet> packet) override;

    // Packets delivered so far, including those already taken.
    size_t count() const;
    // The header types of every delivered packet, in delivery order.
    std::vector<int32_t> types() const;
    // Hands over the packets delivered since the last take.
    std::vector<std::unique_ptr<net::Packet>> take();

  private:
    mutable std::mutex mutex_;  // guards types_ and packets_
    std::shared_ptr<std::atomic<int>> deliveries_;
    std::vector<int32_t> types_;
    std::vector<std::unique_ptr<net::Packet>> packets_;
};

}  // namespace test_support
