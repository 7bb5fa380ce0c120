#pragma once
// Textbook XTEA (64 Feistel rounds, 32 cycles), the reference every faster path must match.
#include <cstddef>
#include <cstdint>

namespace net {

inline constexpr uint32_t kXteaDelta = 0x9E3779B9u;
inline constexpr int kXteaCycles = 32;
inline constexpr int kXteaBlockSize = 8;

// One block given as its two words (y first).
void XteaEncipherWords(uint32_t& y, uint32_t& z, const uint32_t key[4]);
void XteaDecipherWords(uint32_t& y, uint32_t& z, const uint32_t key[4]);

// `blocks` consecutive 8-byte blocks in place; each block's words are little-endian.
void XteaEncipherPlain(uint8_t* area, const uint32_t key[4], size_t blocks);
void XteaDecipherPlain(uint8_t* area, const uint32_t key[4], size_t blocks);

}  // namespace net
