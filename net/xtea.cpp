/*
 * Carries out the textbook XTEA rounds on a pair of words, plus byte-level wrappers that read each
 * 8-byte block as two little-endian words, transform them and write them back in place.
 */
#include "net/xtea.h"

namespace net {
namespace {

// The bytes are assembled by hand, so the result does not depend on the host's byte order.
uint32_t LoadLittle32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLittle32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace

void XteaEncipherWords(uint32_t& y, uint32_t& z, const uint32_t key[4]) {
    uint32_t sum = 0;
    for (int i = 0; i < kXteaCycles; ++i) {
        // The y half picks its key word with sum & 3 before sum advances; the z half uses (sum >>
        // 11) & 3 after it. MakeXteaSchedule's first and second entries hold exactly these two
        // added values.
        y += (((z << 4) ^ (z >> 5)) + z) ^ (sum + key[sum & 3]);
        sum += kXteaDelta;
        z += (((y << 4) ^ (y >> 5)) + y) ^ (sum + key[(sum >> 11) & 3]);
    }
}

void XteaDecipherWords(uint32_t& y, uint32_t& z, const uint32_t key[4]) {
    // Deciphering starts from the final sum and undoes the half-rounds in reverse, z before y,
    // subtracting what enciphering added.
    uint32_t sum = kXteaDelta * uint32_t(kXteaCycles);  // 0xC6EF3720
    for (int i = 0; i < kXteaCycles; ++i) {
        z -= (((y << 4) ^ (y >> 5)) + y) ^ (sum + key[(sum >> 11) & 3]);
        sum -= kXteaDelta;
        y -= (((z << 4) ^ (z >> 5)) + z) ^ (sum + key[sum & 3]);
    }
}

// `area` must hold blocks * 8 bytes; zero blocks touches nothing.
void XteaEncipherPlain(uint8_t* area, const uint32_t key[4], size_t blocks) {
    for (size_t b = 0; b < blocks; ++b, area += kXteaBlockSize) {
        uint32_t y = LoadLittle32(area), z = LoadLittle32(area + 4);
        XteaEncipherWords(y, z, key);
        StoreLittle32(area, y);
        StoreLittle32(area + 4, z);
    }
}

void XteaDecipherPlain(uint8_t* area, const uint32_t key[4], size_t blocks) {
    for (size_t b = 0; b < blocks; ++b, area += kXteaBlockSize) {
        uint32_t y = LoadLittle32(area), z = LoadLittle32(area + 4);
        XteaDecipherWords(y, z, key);
        StoreLittle32(area, y);
        StoreLittle32(area + 4, z);
    }
}

}  // namespace net
