/*
 * Writes and reads the message header and body as little-endian fields in a fixed 1000-byte buffer
 * through a moving cursor. Writers skip any copy that would leave the buffer, and readers yield 0
 * instead of reading outside it, but both always advance the cursor. A layout therefore sees an
 * overrun afterwards through length (fitsWire) or the cursor (bodyFits). Enciphering pads length
 * to a multiple of 8 and works in place on the buffer.
 */
#include "net/packet.h"

#include <algorithm>
#include <cstring>

namespace net {

namespace {

// Values go on the wire little-endian whatever the host order.
void StoreLe(uint8_t* at, uint32_t v, int width) {
    // Storing 0x01020304 with width 4 gives the bytes 04 03 02 01.
    for (int i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t LoadLe(const uint8_t* at, int width) {
    uint32_t v = 0;
    // This is the inverse of StoreLe, so the bytes 04 03 02 01 give 0x01020304.
    for (int i = 0; i < width; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

}  // namespace

// On a fresh packet, the bytes that encipher pads in are zero.
Packet::Packet() { std::memset(wire, 0, sizeof wire); }

Packet::~Packet() = default;

void Packet::packHeader() {
    // The header takes 4 + 4 + 4 + 1 = 13 bytes, which equals kHeaderSize.
    cursor = 0;
    putInt32(type);
    putInt32(userNumber);
    putInt32(sequence);
    putByte(routeSlot);
    length = cursor;
}

bool Packet::unpackHeader() {
    cursor = 0;
    // The fields are read whatever length says. Only the returned value reports a short packet.
    type = getInt32();
    userNumber = getInt32();
    sequence = getInt32();
    routeSlot = getByte();
    return length >= kHeaderSize;
}

void Packet::encipher() {
    if (length <= 0) return;
    // Length rounds up to a multiple of 8: 13 becomes 16, 997 becomes 1000, and 1001 becomes 1008
    // but is clamped to 1000.
    length = (length + 7) / 8 * 8;
    // An oversized message (see fitsWire) is never enciphered beyond the buffer.
    EncipherBlocks(wire, key, std::min(length, kWireSize));
}

void Packet::decipher() {
    if (length <= 0) return;
    // Length is not rounded here; it is used as received.
    DecipherBlocks(wire, key, std::min(length, kWireSize));
}

void Packet::copyReceived(const Packet& from) {
    // type, userNumber and the other header fields are not copied, so the receiver runs
    // unpackHeader on the result.
    std::memcpy(wire, from.wire, sizeof wire);
    length = from.length;
    peerAddress = from.peerAddress;
    peerPort = from.peerPort;
}

void Packet::write(const void* bytes, int width) {
    // With cursor 998 and width 4 nothing is copied, but cursor still moves to 1002.
    if (cursor >= 0 && cursor <= kWireSize - width) std::memcpy(wire + cursor, bytes, width);
    cursor += width;
}

void Packet::putInt32(int32_t v) {
    uint8_t b[4];
    StoreLe(b, static_cast<uint32_t>(v), 4);
    write(b, 4);
}

// The bits are kept as they are, so -1 is written as FF FF.
void Packet::putInt16(int16_t v) { putUInt16(static_cast<uint16_t>(v)); }

void Packet::putUInt16(uint16_t v) {
    uint8_t b[2];
    StoreLe(b, v, 2);
    write(b, 2);
}

void Packet::putByte(uint8_t v) { write(&v, 1); }

void Packet::putText(std::string_view text) {
    if (text.size() > 0xFFFF) {
        // Cannot be expressed on the wire; make the message visibly oversized instead.
        putUInt16(0xFFFF);
        // Adding kWireSize pushes length past the buffer, so fitsWire fails.
        cursor += kWireSize;
        return;
    }
    putUInt16(static_cast<uint16_t>(text.size()));
    const int n = static_cast<int>(text.size());
    // A text is copied only if all of it fits; partial text is never written.
    if (n > 0 && cursor >= 0 && cursor <= kWireSize - n) std::memcpy(wire + cursor, text.data(), n);
    cursor += n;
}

bool Packet::canRead(int width) const { return cursor >= 0 && cursor <= kWireSize - width; }

int32_t Packet::getInt32() {
    // A read beyond the buffer returns 0 but still advances the cursor, and bodyFits then fails.
    const int32_t v = canRead(4) ? static_cast<int32_t>(LoadLe(wire + cursor, 4)) : 0;
    cursor += 4;
    return v;
}

int16_t Packet::getInt16() { return static_cast<int16_t>(getUInt16()); }

uint16_t Packet::getUInt16() {
    const uint16_t v = canRead(2) ? static_cast<uint16_t>(LoadLe(wire + cursor, 2)) : 0;
    cursor += 2;
    return v;
}

uint8_t Packet::getByte() {
    const uint8_t v = canRead(1) ? wire[cursor] : 0;
    cursor += 1;
    return v;
}

bool Packet::getText(std::string& out) {
    out.clear();
    const int n = getUInt16();
    // An empty text succeeds wherever the cursor stands, once the 2-byte count has been read.
    if (n == 0) return true;
    const int limit = std::min(length, kWireSize);
    // The bound is the received length capped at the buffer size. With length 20, cursor 15 and n
    // 10, 15 is greater than 10, so the read fails.
    if (cursor < 0 || cursor > limit - n) return false;
    out.assign(reinterpret_cast<const char*>(wire + cursor), n);
    cursor += n;
    return true;
}

}  // namespace net
