// XTEA over 4 blocks per SSE2 register (the kernel itself is in net/xtea_lanes.h).
#include "net/xtea_paths.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>

// The target attribute enables SSE2 for the marked functions only; net/xtea_lanes.h refuses to
// compile unless this macro is defined before it is included.
#define NET_XTEA_TARGET __attribute__((target("sse2")))

namespace net {
namespace {

// Lanes type for net/xtea_lanes.h: each register holds the same word of four different blocks.
struct Sse2Lanes {
    using Reg = __m128i;
    static constexpr int kCount = 4;

    // 4 blocks [y0 z0 y1 z1][y2 z2 y3 z3] -> y = [y0 y1 y2 y3], z = [z0 z1 z2 z3].
    NET_XTEA_TARGET static void Load(const uint8_t* p, Reg& y, Reg& z) {
        const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        const __m128 b =
            _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
        // _MM_SHUFFLE(2, 0, 2, 0) takes elements 0 and 2 of a, then 0 and 2 of b, which are the
        // even (y) words.
        y = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        // _MM_SHUFFLE(3, 1, 3, 1) takes the odd elements instead, which are the z words.
        z = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    NET_XTEA_TARGET static void Store(uint8_t* p, Reg y, Reg z) {
        // unpacklo interleaves y0 z0 y1 z1 to rebuild blocks 0 and 1, and unpackhi rebuilds blocks
        // 2 and 3, so Store exactly undoes Load.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi32(y, z));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi32(y, z));
    }
    // The int cast only reinterprets the bits; the lane additions and subtractions wrap modulo
    // 2^32 like uint32_t.
    NET_XTEA_TARGET static Reg Set1(uint32_t v) { return _mm_set1_epi32(int(v)); }
    NET_XTEA_TARGET static Reg Add(Reg a, Reg b) { return _mm_add_epi32(a, b); }
    NET_XTEA_TARGET static Reg Sub(Reg a, Reg b) { return _mm_sub_epi32(a, b); }
    NET_XTEA_TARGET static Reg Xor(Reg a, Reg b) { return _mm_xor_si128(a, b); }
    template <int N>
    NET_XTEA_TARGET static Reg ShiftLeft(Reg v) {
        // Logical shifts fill with zeros, as the unsigned >> in the plain code does.
        return _mm_slli_epi32(v, N);
    }
    template <int N>
    NET_XTEA_TARGET static Reg ShiftRight(Reg v) {
        return _mm_srli_epi32(v, N);
    }
};

}  // namespace
}  // namespace net

#include "net/xtea_lanes.h"

namespace net {

void XteaEncipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    // With 4 blocks per register and 4 registers in flight, one step covers 16 blocks. For
    // example, 20 blocks means 16 done in place and 4 done through the padded copy with a single
    // register.
    RunLanes<Sse2Lanes, true>(area, s, blocks);
}

void XteaDecipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    RunLanes<Sse2Lanes, false>(area, s, blocks);
}

}  // namespace net

#endif
