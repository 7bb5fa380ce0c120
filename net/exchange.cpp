/*
 * Runs one request and its reply without the link threads. Sending packs, size-checks, enciphers
 * and sends; receiving peeks a length, checks it, then reads the frame.
 */
#include "net/exchange.h"

namespace net {

int SendPacketNow(SocketHandle s, Packet& p, int timeoutMs) {
    p.packHeader();
    if (!p.fitsWire()) return kStatusError;
    p.encipher();
    int err = 0;
    return SendFrame(s, p.wire, p.length, timeoutMs, &err);
}

int ReceiveReplyFrame(SocketHandle s, uint8_t* buf, int timeoutMs) {
    if (buf == nullptr) return kStatusError;
    int err = 0;
    const int peeked = RecvFrame(s, nullptr, 0, timeoutMs, &err);
    // Zero (closed) and negative statuses pass through unchanged, so callers see RecvFrame's own
    // codes.
    if (peeked <= 0) return peeked;
    if (peeked > kMaxFrameLength) return kStatusBadLength;
    return RecvFrame(s, buf, peeked, timeoutMs, &err);
}

}  // namespace net
