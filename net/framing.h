#pragma once
// Frames on a TCP stream: a 4-byte little-endian payload length, then the payload. The routines
// hold no state; each sets the socket's time-out for its own run and restores it afterwards,
// so one thread may send while another receives on the same socket. A time-out of 0 ms waits
// without limit; a negative one is refused with kStatusError.
#include <cstdint>
#include <string>

namespace net {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;  // a closed slot

// Results: > 0 a length or byte count; the codes below otherwise.
inline constexpr int kStatusClosed = 0;    // the peer closed (a call moved 0 bytes)
inline constexpr int kStatusError = -1;    // bad arguments, option failure, short peeks, other
inline constexpr int kStatusTimeout = -5;  // EAGAIN / EWOULDBLOCK: the socket stays usable
inline constexpr int kStatusBroken = -6;   // ECONNRESET, ECONNABORTED, ENETRESET, EPIPE, ESHUTDOWN
inline constexpr int kStatusBadLength = -8;  // a peeked length <= 0 that is not the marker

// May stand between frames in place of a length; receivers skip it, we never send it.
inline constexpr uint32_t kKeepAliveMarker = 0xC521974F;
// The largest payload a Packet holds. RecvFrame's peek reports any positive length as it is;
// a caller that sees more than this cannot hold the frame and must treat the link as lost
// (the stream cannot be resynchronised). RecvFrame's read mode refuses it with kStatusError.
inline constexpr int kMaxFrameLength = 1000;
inline constexpr int kChunkSize = 512;

// Creates an IPv4 TCP socket (TCP_NODELAY, close-on-exec), stores it in `slot` at once, then
// connects to dottedAddress:port. Returns 1, or 0 after printing "ErrorCode = %d\n"; the caller
// then closes the slot. If no socket can be made, returns 0 with slot = kNoSocket. A positive
// timeoutMs gives up on a peer that does not complete the connection in time (ETIMEDOUT);
// 0 leaves it to the system, which may wait minutes.
int ConnectServer(SocketHandle& slot, const std::string& dottedAddress, int port,
                  int timeoutMs = 0);

// Sends one frame of `len` payload bytes in chunks of at most 512 bytes (the first holds the
// length and up to 508 payload bytes). Returns len, or a status. `err` (required) receives the
// errno of the failing call, 0 when none.
int SendFrame(SocketHandle s, const uint8_t* data, int len, int timeoutMs, int* err);

// Peek mode (data null or len 0): skips keep-alive markers and returns the next frame's payload
// length without consuming it; four short peeks in a row give kStatusError.
// Read mode: consumes a frame whose length a peek gave (len <= kMaxFrameLength, else
// kStatusError with nothing read), copies its payload to data and returns the payload bytes
// copied. `err` (required) receives the errno of the failing call, 0 when none.
int RecvFrame(SocketHandle s, uint8_t* data, int len, int timeoutMs, int* err);

// Shuts the socket down (waking any blocked call), closes it and sets slot = kNoSocket.
void CloseSocket(SocketHandle& slot);

}  // namespace net
