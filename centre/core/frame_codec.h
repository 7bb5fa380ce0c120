#pragma once
// The server side of the stream framing: what a 4-byte length word means, turning a received
// payload into a deciphered packet, and turning a reply into the bytes of one frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/packet.h"

namespace centre {

enum class LengthKind {
    kKeepAlive,  // the marker: skip it and read the next word
    kFrame,      // a payload of 1..1000 bytes follows
    kBad,        // zero, negative (not the marker) or above 1000: the stream is lost
};

struct LengthWord {
    LengthKind kind;
    int length;  // the payload length for kFrame, else 0
};

// Reads the little-endian length word at `bytes` (4 bytes).
LengthWord ClassifyLengthWord(const uint8_t* bytes);

// Copies n payload bytes into a fresh packet, deciphers it and unpacks its header.
// Returns null when the payload cannot hold a header (n < 13) or exceeds the wire buffer.
std::unique_ptr<net::Packet> DecodePayload(const uint8_t* data, int n);

// Packs the message with its own layout, enciphers it and returns the frame (length word and
// payload). Returns an empty vector when the message does not fit the wire buffer.
std::vector<uint8_t> EncodeFrame(net::Packet& message);

}  // namespace centre
