/*
 * Keeps delivered packets for tests. deliverPacket records each packet under the mutex, and count,
 * types and take read under that same lock, so link threads can deliver while the test thread
 * reads.
 */
#include "tests/support/recording_receiver.h"

#include <utility>

namespace test_support {

RecordingReceiver::RecordingReceiver(std::shared_ptr<std::atomic<int>> deliveries)
    : deliveries_(std::move(deliveries)) {}

void RecordingReceiver::deliverPacket(std::unique_ptr<net::Packet> packet) {
    std::lock_guard lock(mutex_);
    if (deliveries_) deliveries_->fetch_add(1);
    types_.push_back(packet->type);
    packets_.push_back(std::move(packet));
}

size_t RecordingReceiver::count() const {
    std::lock_guard lock(mutex_);
    return types_.size();
}

std::vector<int32_t> RecordingReceiver::types() const {
    std::lock_guard lock(mutex_);
    return types_;
}

std::vector<std::unique_ptr<net::Packet>> RecordingReceiver::take() {
    std::lock_guard lock(mutex_);
    // take leaves types_ untouched, so count still includes taken packets.
    return std::exchange(packets_, {});
}

}  // namespace test_support
