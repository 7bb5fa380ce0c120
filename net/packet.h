#pragma once
// The message record: a 1000-byte wire buffer holding a 13-byte header and a body, plus the
// bookkeeping the connections need. Message layouts (net/messages.h) derive from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/cipher.h"

namespace net {

inline constexpr int kWireSize = 1000;
inline constexpr int kHeaderSize = 13;

// Header on the wire (little-endian): type @0, userNumber @4, sequence @8, routeSlot @12,
// body from @13. Body values are little-endian and unaligned; a text is a uint16 byte count
// followed by its GBK bytes; a list is a uint16 count followed by its entries.
class Packet {
  public:
    Packet();  // wire zero-filled, all numbers 0, key = kPacketKey
    Packet(const Packet&) = default;
    Packet& operator=(const Packet&) = default;
    virtual ~Packet();

    // Base: cursor = 0, writes the header, leaves cursor = length = 13. A layout runs the base,
    // then writes its body, then sets length = cursor.
    virtual void packHeader();
    // Base: reads the header, leaves cursor at 13, false if length < 13. A layout runs the base,
    // then reads its body and returns bodyFits().
    virtual bool unpackHeader();

    // Pads length up to a multiple of 8 (bytes in between stay as they are) and enciphers the
    // first length bytes in place. Never touches bytes beyond the wire buffer.
    void encipher();
    // Deciphers the first length bytes in place (at most the wire buffer); length unchanged.
    void decipher();

    // Takes what a receiver needs from a received packet: wire, length, peerAddress, peerPort.
    void copyReceived(const Packet& from);

    // True when the packed message fits the wire buffer. A sender must check it before the
    // first `length` bytes are copied or sent: writers never write past the buffer, but the
    // cursor (and so length) keeps counting so that an oversized message is visible.
    bool fitsWire() const { return length >= 0 && length <= kWireSize; }
    // True when every field read so far lay within the received bytes and the buffer.
    bool bodyFits() const { return cursor <= length && cursor <= kWireSize; }

    // Body writers at cursor; each advances cursor by its width.
    void putInt32(int32_t v);
    void putInt16(int16_t v);
    void putUInt16(uint16_t v);
    void putByte(uint8_t v);
    void putText(std::string_view text);  // uint16 count, then the bytes

    // Body readers at cursor. Integers carry no bound check against length (the final
    // bodyFits() decides), but a read that would leave the wire buffer yields 0.
    int32_t getInt32();
    int16_t getInt16();
    uint16_t getUInt16();
    uint8_t getByte();
    // Reads a text. Returns false when its bytes would run past length: then `out` is empty
    // and cursor stays just after the count. The layout decides whether that ends the unpack.
    bool getText(std::string& out);

    uint8_t wire[kWireSize];
    int32_t length = 0;
    int32_t type = 0;
    int32_t userNumber = 0;
    int32_t sequence = 0;
    uint8_t routeSlot = 0;
    uint32_t peerAddress = 0;  // network byte order; set on receipt, never on the wire
    int32_t peerPort = 0;      // set on receipt, never on the wire
    CipherKey key = kPacketKey;
    int32_t cursor = 0;

  private:
    bool canRead(int width) const;
    void write(const void* bytes, int width);
};

}  // namespace net
