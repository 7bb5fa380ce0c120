/*
 * Checks Packet's byte handling against hand-written images: the 13-byte little-endian header of
 * type, userNumber, sequence and a one-byte routeSlot, cursor-driven body writes and reads,
 * count-prefixed texts, bounds on reads and oversized writes, padding to whole eight-byte blocks
 * when enciphering, and copyReceived. WireOf and Load move bytes straight in and out of the wire
 * buffer, so each expectation is fixed apart from the code under test.
 */
#include "net/packet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

// Copies the first n bytes of the wire buffer so whole images compare as vectors; n must not
// exceed kWireSize.
std::vector<uint8_t> WireOf(const Packet& p, int n) { return {p.wire, p.wire + n}; }

// Sets length to the byte count so unpackHeader and the getters treat exactly these bytes as
// received; the cursor is left as it was, and bytes must not exceed kWireSize.
void Load(Packet& p, const std::vector<uint8_t>& bytes) {
    std::memcpy(p.wire, bytes.data(), bytes.size());
    p.length = static_cast<int32_t>(bytes.size());
}

TEST(Packet, ConstructionIsZeroedWithPacketKey) {
    Packet p;
    EXPECT_EQ(p.length, 0);
    EXPECT_EQ(p.routeSlot, 0);
    EXPECT_EQ(p.peerAddress, 0u);
    EXPECT_EQ(p.peerPort, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.key.k[i], kPacketKey.k[i]);
    // The whole buffer is zeroed, not only up to length; OversizedWriteIsNotWrittenButCounted
    // relies on this when it checks that untouched bytes are still 0.
    EXPECT_EQ(WireOf(p, kWireSize), std::vector<uint8_t>(kWireSize, 0));
}

TEST(Packet, HeaderAtFixedOffsetsAndBodyAtThirteen) {
    Packet p;
    // Multi-byte fields go out little-endian, so 0x01020304 appears as 04 03 02 01.
    p.type = 0x01020304;
    p.userNumber = 700000;  // 0x000AAE60
    p.sequence = 127;
    p.routeSlot = 19;
    p.packHeader();
    // Body writes start at offset 13, an odd offset, so no multi-byte body value is aligned.
    EXPECT_EQ(p.cursor, 13);
    EXPECT_EQ(p.length, 13);
    p.putInt32(-2);
    p.putInt16(0x1234);
    p.putByte(0xAB);
    p.putText("");
    // A text is a two-byte little-endian count followed by its bytes with no terminator: "hello"
    // gives 05 00 68 65 6C 6C 6F, and an empty text gives just 00 00.
    p.putText("hello");
    // The count is in bytes, not characters: two characters of four bytes give 04 00.
    p.putText("\xD3\xCE\xCF\xB7");  // two GBK characters
    p.putUInt16(0xFFFF);
    const auto expected =
        Hex("04 03 02 01  60 AE 0A 00  7F 00 00 00  13"  // type, userNumber, sequence, routeSlot
            " FE FF FF FF  34 12  AB"                    // int32, int16, byte at odd offset 13
            " 00 00  05 00 68 65 6C 6C 6F"               // empty text, 5-byte text in 7 bytes
            " 04 00 D3 CE CF B7  FF FF");
    // 13 + 4 + 2 + 1 + 2 + 7 + 6 + 2 = 37 bytes.
    ASSERT_EQ(p.cursor, static_cast<int>(expected.size()));
    EXPECT_EQ(WireOf(p, p.cursor), expected);
}

TEST(Packet, ReadsBackHandWrittenBody) {
    Packet p;
    // Header: type 0x52 = 82, userNumber FF FF FF FF = -1, sequence 5, slot 7; the body then holds
    // an int32, an int16 of -1, the byte 0x80, an empty text and "abc".
    Load(p, Hex("52 00 00 00  FF FF FF FF  05 00 00 00  07"
                " 78 56 34 12  FF FF  80  00 00  03 00 61 62 63"));
    ASSERT_TRUE(p.unpackHeader());
    EXPECT_EQ(p.type, 82);
    EXPECT_EQ(p.userNumber, -1);
    EXPECT_EQ(p.sequence, 5);
    EXPECT_EQ(p.routeSlot, 7);
    EXPECT_EQ(p.cursor, 13);
    EXPECT_EQ(p.getInt32(), 0x12345678);
    EXPECT_EQ(p.getInt16(), -1);
    // 0x80 comes back as 128, so getByte reads the byte unsigned.
    EXPECT_EQ(p.getByte(), 0x80);
    // getText replaces the target, so a zero count turns "stale" into "".
    std::string text = "stale";
    EXPECT_TRUE(p.getText(text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(p.getText(text));
    EXPECT_EQ(text, "abc");
    // Reading right up to length is not an overrun: the cursor ends exactly at 30 and bodyFits
    // still holds.
    EXPECT_EQ(p.cursor, p.length);
    EXPECT_TRUE(p.bodyFits());
}

TEST(Packet, HeaderNeedsThirteenBytes) {
    Packet whole;
    Load(whole, Hex("01 00 00 00 02 00 00 00 03 00 00 00 04"));
    EXPECT_TRUE(whole.unpackHeader());
    EXPECT_EQ(whole.routeSlot, 4);

    Packet shortOne;
    // Twelve bytes, one short of the header.
    Load(shortOne, Hex("01 00 00 00 02 00 00 00 03 00 00 00"));
    EXPECT_FALSE(shortOne.unpackHeader());
}

TEST(Packet, TextRunningPastLengthIsRefusedWithoutAdvancing) {
    Packet p;
    // Declares 5 bytes, only 2 received.
    Load(p, Hex("00 00 00 00 00 00 00 00 00 00 00 00 00  05 00 61 62"));
    p.unpackHeader();
    std::string text = "stale";
    EXPECT_FALSE(p.getText(text));
    // A refused text clears the target; the cursor stands at 13 + 2 = 15, so the count is consumed
    // but no text bytes are.
    EXPECT_EQ(text, "");
    EXPECT_EQ(p.cursor, 15);  // just after the count
}

TEST(Packet, ReadsNeverLeaveTheBuffer) {
    Packet p;
    p.wire[999] = 0x5A;
    p.length = kWireSize;
    p.cursor = 999;
    // Reads are bounded by the 1000-byte buffer, so the last byte at 999 is still readable.
    EXPECT_EQ(p.getByte(), 0x5A);
    EXPECT_TRUE(p.bodyFits());
    p.cursor = 998;
    EXPECT_EQ(p.getInt32(), 0);  // would cross the end: yields 0 and marks the body as overrun
    EXPECT_FALSE(p.bodyFits());

    // A bogus length above the buffer never widens what a text may take.
    Packet q;
    // With length far past the buffer, the buffer end alone limits what can be read.
    q.length = 5000;
    q.cursor = 990;
    // wire[991] is zero, so the count is 32; only 992..999, eight bytes, are left.
    q.wire[990] = 0x20;  // declares 32 bytes, 8 left in the buffer
    std::string text;
    EXPECT_FALSE(q.getText(text));
}

TEST(Packet, OversizedWriteIsNotWrittenButCounted) {
    Packet p;
    p.packHeader();
    // 13 + 2 + 990 = 1005: putText writes nothing but still moves the cursor by the full 992
    // bytes.
    p.putText(std::string(990, 'x'));  // 13 + 2 + 990 > 1000
    p.length = p.cursor;
    EXPECT_EQ(p.length, 1005);
    EXPECT_FALSE(p.fitsWire());
    // Offset 15 would hold the first text byte and 999 is the buffer's last; both are still zero.
    EXPECT_EQ(p.wire[15], 0);  // nothing of the text was written
    EXPECT_EQ(p.wire[999], 0);
    p.encipher();  // stays within the buffer (checked by the sanitizer builds)
    // The length rounds up from 1005 to 1008, the next multiple of eight, even though the buffer
    // ends at 1000.
    EXPECT_EQ(p.length, 1008);
}

TEST(Packet, EncipherPadsToEightAndDecipherRestores) {
    struct Case {
        int length;
        int padded;
    };
    // Lengths round up to a multiple of eight: 20 becomes 24 and 13 becomes 16, while 16, 0 and
    // 1000 are already multiples and stay.
    for (const Case c : {Case{20, 24}, Case{16, 16}, Case{13, 16}, Case{0, 0}, Case{1000, 1000}}) {
        SCOPED_TRACE(c.length);
        Packet p;
        // Every byte gets a distinct pattern value, so the padding bytes past length have contents
        // that would show whether they are zeroed or left as they stood.
        for (int i = 0; i < kWireSize; ++i) p.wire[i] = static_cast<uint8_t>(i * 7 + 1);
        p.length = c.length;
        const std::vector<uint8_t> plain = WireOf(p, kWireSize);

        p.encipher();
        EXPECT_EQ(p.length, c.padded);
        std::vector<uint8_t> expected = plain;
        // The expected image is the plain buffer enciphered over the padded length only; bytes
        // past it must stay plain.
        EncipherBlocks(expected.data(), kPacketKey, c.padded);
        // The bytes between length and the padded length are enciphered as they stood.
        EXPECT_EQ(WireOf(p, kWireSize), expected);

        p.decipher();
        // Deciphering keeps the padded length rather than restoring the original one.
        EXPECT_EQ(p.length, c.padded);
        EXPECT_EQ(WireOf(p, kWireSize), plain);
    }
}

TEST(Packet, CopyReceivedTakesWireLengthAndPeerOnly) {
    Packet from;
    Load(from, Hex("2B 00 00 00 00 00 00 00 00 00 00 00 03 09"));
    from.peerAddress = 0x0100007F;
    from.peerPort = 5000;
    from.type = 43;
    // type and cursor are set on the source only to show that copyReceived does not carry them
    // over.
    from.cursor = 14;

    Packet to;
    to.type = 1;
    // copyReceived takes the wire bytes, length and peer address and port; the target's own type
    // stays, and its cursor goes to 0.
    to.copyReceived(from);
    EXPECT_EQ(WireOf(to, kWireSize), WireOf(from, kWireSize));
    EXPECT_EQ(to.length, 14);
    EXPECT_EQ(to.peerAddress, 0x0100007Fu);
    EXPECT_EQ(to.peerPort, 5000);
    EXPECT_EQ(to.type, 1);  // header fields come from its own unpack
    EXPECT_EQ(to.cursor, 0);
}

}  // namespace
}  // namespace net
