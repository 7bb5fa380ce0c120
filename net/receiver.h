#pragma once
// The handle through which a received packet reaches the object that asked for it.
// The route table holds receivers weakly: once the owner drops its shared handle, packets
// routed to it are dropped instead of reaching a dead object.
#include <memory>

#include "net/packet.h"

namespace net {

class PacketReceiver {
  public:
    virtual ~PacketReceiver() = default;
    // Called on a network thread (or the thread that ran a synchronous exchange). The receiver
    // owns the packet from here on; a UI-side receiver posts it to its own thread and must not
    // block here.
    virtual void deliverPacket(std::unique_ptr<Packet> packet) = 0;
};

}  // namespace net
