#pragma once
// What a listener's connections hand their packets to: one handler object per connection,
// created by the listener's factory, owned by the connection and called on the loop thread.
#include "net/packet.h"

namespace centre {

class Connection;

class ConnectionHandler {
  public:
    virtual ~ConnectionHandler() = default;
    // A deciphered packet with its header unpacked; the body is still in the wire buffer.
    virtual void onPacket(Connection& connection, const net::Packet& received) = 0;
    // The connection has closed (peer, bad frame or shutdown); called once.
    virtual void onClosed(Connection&) {}
};

}  // namespace centre
