/*
 * Frames messages both ways on the game stream: each frame is a four-byte little-endian length
 * followed by that many enciphered packet bytes. EncodeFrame builds one frame per message.
 * FrameReader keeps a partial frame in pending_ between feed calls, so bytes may arrive split
 * anywhere, and it consumes only whole frames.
 */
#include "games/demo/frame_stream.h"

#include <cstring>

#include "net/framing.h"

namespace demo_game {
namespace {

// Reads from the last byte down so that bytes[0] ends lowest, e.g. bytes 10 00 00 00 give 16.
uint32_t LittleEndianWord(const char* bytes) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<uint8_t>(bytes[i]);
    return word;
}

}  // namespace

QByteArray EncodeFrame(net::Packet& message) {
    message.packHeader();
    // Checked after packing and before enciphering; the empty result makes the caller send
    // nothing.
    if (!message.fitsWire()) return {};
    message.encipher();
    QByteArray frame(4, '\0');
    const auto length = static_cast<uint32_t>(message.length);
    // The length goes out low byte first, the order LittleEndianWord reads.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    frame.append(reinterpret_cast<const char*>(message.wire), message.length);
    return frame;
}

std::vector<std::unique_ptr<net::Packet>> FrameReader::feed(const QByteArray& bytes) {
    std::vector<std::unique_ptr<net::Packet>> packets;
    if (broken_) return packets;
    pending_.append(bytes);
    qsizetype at = 0;
    while (pending_.size() - at >= 4) {
        const uint32_t word = LittleEndianWord(pending_.constData() + at);
        // A keep-alive is a bare four-byte word with no body.
        if (word == net::kKeepAliveMarker) {
            at += 4;
            continue;
        }
        const auto length = static_cast<int32_t>(word);
        // Words above the int32 range turn negative and fail the lower bound; the upper bound also
        // caps the copy into wire.
        if (length < net::kHeaderSize || length > net::kMaxFrameLength) {
            broken_ = true;
            pending_.clear();
            return packets;
        }
        // The body is not complete yet, so the loop stops and the bytes from `at` wait for the
        // next feed.
        if (pending_.size() - at - 4 < length) break;
        auto packet = std::make_unique<net::Packet>();
        std::memcpy(packet->wire, pending_.constData() + at + 4, static_cast<size_t>(length));
        packet->length = length;
        packet->decipher();
        // A packet whose header fails to unpack is dropped, but its bytes are still consumed, so
        // the stream goes on.
        if (packet->unpackHeader()) packets.push_back(std::move(packet));
        at += 4 + length;
    }
    // Consumed bytes are removed in one step after the loop.
    pending_.remove(0, at);
    return packets;
}

}  // namespace demo_game
