#pragma once
// The synchronous request/reply used before a connection's threads run: login, registration
// and the game-server login.
#include <cstdint>

#include "net/framing.h"
#include "net/packet.h"

namespace net {

// Packs p (its own layout), enciphers it and sends it as one frame. Returns the payload length
// sent or a framing status; kStatusError, with nothing sent, if the message does not fit the
// wire buffer.
int SendPacketNow(SocketHandle s, Packet& p, int timeoutMs);

// Peeks (timeoutMs), then reads (timeoutMs) one frame into buf (kWireSize bytes). Returns the
// payload length (> 0) or a status <= 0; a peeked length above kMaxFrameLength gives
// kStatusBadLength without reading it.
int ReceiveReplyFrame(SocketHandle s, uint8_t* buf, int timeoutMs);

}  // namespace net
