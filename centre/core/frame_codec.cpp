/*
 * Converts between stream bytes and packets. ClassifyLengthWord reads the word in front of each
 * payload, DecodePayload turns a payload of that length into a deciphered packet, and EncodeFrame
 * writes a reply's word in the same little-endian layout.
 */
#include "centre/core/frame_codec.h"

#include <cstring>

#include "net/framing.h"

namespace centre {

LengthWord ClassifyLengthWord(const uint8_t* bytes) {
    // The word is assembled least significant byte first, so the bytes 10 00 00 00 give 16
    // whatever the host's byte order.
    uint32_t raw = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24;
    // The marker is tested before the range check, so it never reaches it.
    if (raw == net::kKeepAliveMarker) return {LengthKind::kKeepAlive, 0};
    int32_t value = static_cast<int32_t>(raw);
    // Read as signed, any word with the top bit set is negative and falls into kBad, as zero does.
    if (value <= 0 || value > net::kMaxFrameLength) return {LengthKind::kBad, 0};
    return {LengthKind::kFrame, value};
}

std::unique_ptr<net::Packet> DecodePayload(const uint8_t* data, int n) {
    if (n < net::kHeaderSize || n > net::kWireSize) return nullptr;
    auto packet = std::make_unique<net::Packet>();
    std::memcpy(packet->wire, data, static_cast<size_t>(n));
    packet->length = n;
    packet->decipher();
    if (!packet->unpackHeader()) return nullptr;
    return packet;
}

std::vector<uint8_t> EncodeFrame(net::Packet& message) {
    message.packHeader();
    if (!message.fitsWire()) return {};
    message.encipher();
    // The fit is checked both before and after enciphering. Either failure gives an empty vector,
    // which means there is nothing to send.
    if (!message.fitsWire()) return {};
    const int n = message.length;
    std::vector<uint8_t> frame(4 + static_cast<size_t>(n));
    // For n = 300 this writes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(uint32_t(n) >> (8 * i));
    std::memcpy(frame.data() + 4, message.wire, static_cast<size_t>(n));
    return frame;
}

}  // namespace centre
