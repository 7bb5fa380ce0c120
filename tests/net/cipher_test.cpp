/*
 * Checks the XTEA cipher at three levels: the word routines against published vectors, the
 * byte-buffer EncipherBlocks and DecipherBlocks, and the SSE2 and AVX2 paths against the plain
 * one. The buffer functions read each 8-byte block as two little-endian words and encipher each
 * block on its own, so equal plaintext blocks give equal ciphertext wherever they lie. A byte
 * count is rounded up to whole blocks. The stored-field helpers are checked as six blocks under
 * the packet key.
 */
#include "net/cipher.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "net/xtea.h"
#include "net/xtea_paths.h"

namespace net {
namespace {

// Deterministic bytes from a linear congruential generator. The top byte of each state is taken
// because the low bits of such a generator repeat quickly, and the same seed gives the same bytes,
// so any failure can be reproduced.
std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return out;
}

// Published XTEA vectors, given as 32-bit words (no byte order involved).
TEST(XteaWords, PublishedVectors) {
    struct Case {
        uint32_t key[4];
        uint32_t plain[2];
        uint32_t cipher[2];
    };
    const Case cases[] = {
        {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
         {0x41424344, 0x45464748},
         {0x497DF3D0, 0x72612CB5}},
        {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
         {0x41414141, 0x41414141},
         {0xE78F2D13, 0x744341D8}},
        {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
         {0x5A5B6E27, 0x8948D77F},
         {0x41414141, 0x41414141}},
        {{0, 0, 0, 0}, {0x41424344, 0x45464748}, {0xA0390589, 0xF8B8EFA5}},
        {{0, 0, 0, 0}, {0x41414141, 0x41414141}, {0xED23375A, 0x821A8C2D}},
        {{0, 0, 0, 0}, {0x70E1225D, 0x6E4E7655}, {0x41414141, 0x41414141}},
    };
    // Each case deciphers its result back as well, so one vector checks both directions.
    for (const Case& c : cases) {
        uint32_t y = c.plain[0], z = c.plain[1];
        XteaEncipherWords(y, z, c.key);
        EXPECT_EQ(y, c.cipher[0]);
        EXPECT_EQ(z, c.cipher[1]);
        XteaDecipherWords(y, z, c.key);
        EXPECT_EQ(y, c.plain[0]);
        EXPECT_EQ(z, c.plain[1]);
    }
}

// The first vector again, but as bytes in a buffer: y is bytes 0..3 and z bytes 4..7, each
// little-endian, and the result goes back the same way.
TEST(CipherBlocks, ReadsAndWritesLittleEndianWords) {
    // The key is the one used by the first published vector. The plain bytes are 0x41424344 and
    // 0x45464748 written low byte first, and the cipher bytes are 0x497DF3D0 and 0x72612CB5
    // written the same way.
    const CipherKey key{{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}};
    const std::array<uint8_t, 8> plain{0x44, 0x43, 0x42, 0x41, 0x48, 0x47, 0x46, 0x45};
    const std::array<uint8_t, 8> cipher{0xD0, 0xF3, 0x7D, 0x49, 0xB5, 0x2C, 0x61, 0x72};
    std::array<uint8_t, 8> block = plain;
    // The result is 1 here and also for every n tested below, including n <= 0, so it is not a
    // block count.
    EXPECT_EQ(EncipherBlocks(block.data(), key, 8), 1);
    EXPECT_EQ(block, cipher);
    EXPECT_EQ(DecipherBlocks(block.data(), key, 8), 1);
    EXPECT_EQ(block, plain);
}

TEST(CipherBlocks, EqualBlocksGiveEqualCiphertextAnywhere) {
    // The offsets 0, 8, 336 and 992 are all multiples of 8, so each copy lands on a block
    // boundary; 992 starts the last whole block of 1000 bytes.
    std::vector<uint8_t> area(1000, 0);
    const std::vector<uint8_t> block = Noise(8, 7);
    for (size_t at : {0, 8, 336, 992}) std::copy(block.begin(), block.end(), area.begin() + at);
    area[100] = 1;  // a different block in between changes nothing around it
    // 1000 bytes is exactly 125 blocks, so no rounding takes place.
    EncipherBlocks(area.data(), kPacketKey, 1000);
    const std::vector<uint8_t> first(area.begin(), area.begin() + 8);
    // This first confirms that enciphering changed the block before the other copies are compared
    // with it.
    EXPECT_NE(first, block);
    for (size_t at : {8, 336, 992}) {
        EXPECT_EQ(std::vector<uint8_t>(area.begin() + at, area.begin() + at + 8), first) << at;
    }
}

TEST(CipherBlocks, RoundTripRestoresThousandBytes) {
    const std::vector<uint8_t> original = Noise(1000, 42);
    std::vector<uint8_t> area = original;
    EncipherBlocks(area.data(), kPacketKey, 1000);
    EXPECT_NE(area, original);
    DecipherBlocks(area.data(), kPacketKey, 1000);
    EXPECT_EQ(area, original);
}

// n is rounded up to whole blocks; nothing past them is touched; n <= 0 does nothing.
TEST(CipherBlocks, ProcessesCeilingOfNOverEightBlocks) {
    struct Case {
        int n;
        size_t touched;
    };
    // Worked example: n=20 rounds up to three blocks, so bytes 0..23 change and the block at 24
    // and everything after it stay equal; n=-8 and n=0 touch nothing.
    for (const Case c : {Case{-8, 0}, Case{0, 0}, Case{1, 8}, Case{8, 8}, Case{9, 16}, Case{20, 24},
                         Case{48, 48}}) {
        const std::vector<uint8_t> original = Noise(64, 3);
        std::vector<uint8_t> area = original;
        EXPECT_EQ(EncipherBlocks(area.data(), kPacketKey, c.n), 1);
        // Each 8-byte block is compared on its own so that a failure names its offset.
        for (size_t b = 0; b < 64; b += 8) {
            const bool same =
                std::equal(area.begin() + b, area.begin() + b + 8, original.begin() + b);
            EXPECT_EQ(same, b >= c.touched) << "n=" << c.n << " block at " << b;
        }
        // Deciphering with the same n restores every byte, so both directions round n the same
        // way.
        EXPECT_EQ(DecipherBlocks(area.data(), kPacketKey, c.n), 1);
        EXPECT_EQ(area, original) << "n=" << c.n;
    }
}

// Every vector path must give the textbook bytes for every length and start address, and
// must not write outside the blocks it was given.
TEST(XteaPaths, MatchTextbookOnEveryLengthAndStart) {
    const uint32_t key[4] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    // With 32 spare bytes beyond 1000, 125 blocks at offset 7 still fit. Because whole buffers are
    // compared, any write past the last block also shows up.
    const std::vector<uint8_t> source = Noise(1000 + 32, 9);
    for (XteaPath path : {XteaPath::kSse2, XteaPath::kAvx2}) {
        // Paths the CPU lacks are skipped, so on such a machine the test passes without checking
        // them.
        if (!XteaPathAvailable(path)) continue;
        // Offsets 1, 3 and 7 put the blocks at unaligned addresses, and the block count runs from
        // none up to 1000 bytes.
        for (size_t offset : {0, 1, 3, 4, 7}) {
            for (size_t blocks = 0; blocks <= 125; ++blocks) {
                std::vector<uint8_t> expected = source, actual = source;
                XteaEncipherPlain(expected.data() + offset, key, blocks);
                XteaEncipherOn(path, actual.data() + offset, key, blocks);
                // Comparing whole buffers also catches any byte changed outside the given blocks.
                ASSERT_EQ(actual, expected) << "path " << int(path) << " enciphering " << blocks
                                            << " blocks at +" << offset;
                XteaDecipherPlain(expected.data() + offset, key, blocks);
                XteaDecipherOn(path, actual.data() + offset, key, blocks);
                ASSERT_EQ(actual, source) << "path " << int(path) << " deciphering " << blocks
                                          << " blocks at +" << offset;
            }
        }
    }
}

TEST(XteaPaths, FastestIsAnAvailablePath) {
    // XteaFastestPath must name a path usable on this machine, and the plain path must always be
    // usable.
    EXPECT_TRUE(XteaPathAvailable(XteaFastestPath()));
    EXPECT_TRUE(XteaPathAvailable(XteaPath::kPlain));
}

TEST(StoredField, SixBlocksWithThePacketKey) {
    // 56 bytes: the field's six blocks take 48, and the last 8 show that nothing after them is
    // changed.
    const std::vector<uint8_t> original = Noise(56, 5);
    std::vector<uint8_t> field = original, reference = original;
    EncipherStoredField(field.data());
    // kPacketKey.k passes the raw key words that the plain routine takes.
    XteaEncipherPlain(reference.data(), kPacketKey.k, 6);
    EXPECT_EQ(field, reference);
    EXPECT_TRUE(std::equal(field.begin() + 48, field.end(), original.begin() + 48));
    DecipherStoredField(field.data());
    EXPECT_EQ(field, original);
}

}  // namespace
}  // namespace net
