#pragma once
// The interchangeable XTEA implementations and the run-time choice among them.
// ECB blocks are independent, so the vector paths run 4 or 8 blocks side by side in the
// lanes of one register (y words in one vector, z words in another). Every path gives
// exactly the textbook result.
#include <cstddef>
#include <cstdint>

namespace net {

// The value added in each half-round, sum + key[...], worked out once per key.
struct XteaSchedule {
    uint32_t first[32];   // cycle i, y half: sum(i) + k[sum(i) & 3]
    uint32_t second[32];  // cycle i, z half: sum(i+1) + k[(sum(i+1) >> 11) & 3]
};
XteaSchedule MakeXteaSchedule(const uint32_t key[4]);

enum class XteaPath { kPlain, kSse2, kAvx2 };

bool XteaPathAvailable(XteaPath path);  // whether this processor can run it
XteaPath XteaFastestPath();             // decided once, on first use

// `blocks` consecutive 8-byte blocks in place with the given (available) path.
void XteaEncipherOn(XteaPath path, uint8_t* area, const uint32_t key[4], size_t blocks);
void XteaDecipherOn(XteaPath path, uint8_t* area, const uint32_t key[4], size_t blocks);

// The vector kernels; only present on x86 and only callable when available.
void XteaEncipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks);
void XteaDecipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks);
void XteaEncipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks);
void XteaDecipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks);

}  // namespace net
