#pragma once
// The block cipher every packet and every remembered login goes through: XTEA in
// electronic-code-book use (each 8-byte block on its own, no chaining, no initial value).
#include <cstdint>

namespace net {

// Four 32-bit numbers; the cipher uses them as numbers, so no byte order applies.
struct CipherKey {
    uint32_t k[4];
};

// Shared by the servers and both client programs.
inline constexpr CipherKey kPacketKey{{0x3B5E19C4u, 0x92D07A6Eu, 0x5C1F83B2u, 0xE46A2D97u}};

// Enciphers / deciphers ceil(n / 8) consecutive 8-byte blocks at `area` in place; n <= 0 does
// nothing. A trailing partial block is processed whole, so the caller must own the bytes up
// to the next multiple of 8. Always returns 1.
int EncipherBlocks(uint8_t* area, const CipherKey& key, int n);
int DecipherBlocks(uint8_t* area, const CipherKey& key, int n);

// The 48-byte enciphered part of a remembered login: six blocks with the packet key.
inline constexpr int kStoredFieldSize = 48;
void EncipherStoredField(uint8_t* area);
void DecipherStoredField(uint8_t* area);

}  // namespace net
