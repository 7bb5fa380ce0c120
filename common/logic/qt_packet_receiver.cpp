#include "common/logic/qt_packet_receiver.h"

namespace common {

QtPacketReceiver::QtPacketReceiver(QObject* target, Handler handler)
    : poster_(target), handler_(std::make_shared<Handler>(std::move(handler))) {}

void QtPacketReceiver::deliverPacket(std::unique_ptr<net::Packet> packet) {
    // The queued call owns the packet from here; a dropped call frees it.
    auto holder = std::make_shared<std::unique_ptr<net::Packet>>(std::move(packet));
    poster_.post([handler = handler_, holder] { (*handler)(std::move(*holder)); });
}

}  // namespace common
