// XTEA over 4 blocks per SSE2 register, several registers in flight to hide latency.
#include "net/xtea_paths.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>

#include <cstring>

#define NET_SSE2 __attribute__((target("sse2")))

namespace net {
namespace {

constexpr int kLanes = 4;                // blocks per register
constexpr int kGroups = 4;               // registers in flight: enough to hide latency
constexpr int kUnit = kLanes * kGroups;  // blocks per full step
constexpr int kUnitBytes = kUnit * 8;

// 4 blocks [y0 z0 y1 z1][y2 z2 y3 z3] -> y = [y0 y1 y2 y3], z = [z0 z1 z2 z3].
NET_SSE2 inline void Load(const uint8_t* p, __m128i& y, __m128i& z) {
    const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
    y = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    z = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

NET_SSE2 inline void Store(uint8_t* p, __m128i y, __m128i z) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi32(y, z));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi32(y, z));
}

// (((v << 4) ^ (v >> 5)) + v) ^ roundKey
NET_SSE2 inline __m128i Mix(__m128i v, __m128i roundKey) {
    const __m128i t = _mm_xor_si128(_mm_slli_epi32(v, 4), _mm_srli_epi32(v, 5));
    return _mm_xor_si128(_mm_add_epi32(t, v), roundKey);
}

template <int G>
NET_SSE2 void EncipherUnit(uint8_t* p, const XteaSchedule& s) {
    __m128i y[G], z[G];
    for (int g = 0; g < G; ++g) Load(p + g * kLanes * 8, y[g], z[g]);
    for (int i = 0; i < 32; ++i) {
        const __m128i a = _mm_set1_epi32(int(s.first[i]));
        for (int g = 0; g < G; ++g) y[g] = _mm_add_epi32(y[g], Mix(z[g], a));
        const __m128i b = _mm_set1_epi32(int(s.second[i]));
        for (int g = 0; g < G; ++g) z[g] = _mm_add_epi32(z[g], Mix(y[g], b));
    }
    for (int g = 0; g < G; ++g) Store(p + g * kLanes * 8, y[g], z[g]);
}

template <int G>
NET_SSE2 void DecipherUnit(uint8_t* p, const XteaSchedule& s) {
    __m128i y[G], z[G];
    for (int g = 0; g < G; ++g) Load(p + g * kLanes * 8, y[g], z[g]);
    for (int i = 31; i >= 0; --i) {
        const __m128i b = _mm_set1_epi32(int(s.second[i]));
        for (int g = 0; g < G; ++g) z[g] = _mm_sub_epi32(z[g], Mix(y[g], b));
        const __m128i a = _mm_set1_epi32(int(s.first[i]));
        for (int g = 0; g < G; ++g) y[g] = _mm_sub_epi32(y[g], Mix(z[g], a));
    }
    for (int g = 0; g < G; ++g) Store(p + g * kLanes * 8, y[g], z[g]);
}

// Whole units in place; the rest (fewer than kUnit blocks) goes through a zero-padded copy
// with just enough registers, so that nothing beyond the caller's blocks is read or written.
template <template <int> class Kernel>
void Run(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    for (; blocks >= size_t(kUnit); blocks -= kUnit, area += kUnitBytes) {
        Kernel<kGroups>::Apply(area, s);
    }
    if (blocks == 0) return;
    alignas(32) uint8_t tail[kUnitBytes] = {};
    std::memcpy(tail, area, blocks * 8);
    switch ((blocks + kLanes - 1) / kLanes) {
        case 1:
            Kernel<1>::Apply(tail, s);
            break;
        case 2:
            Kernel<2>::Apply(tail, s);
            break;
        case 3:
            Kernel<3>::Apply(tail, s);
            break;
        default:  // 4: the rest is under kUnit blocks
            Kernel<4>::Apply(tail, s);
            break;
    }
    std::memcpy(area, tail, blocks * 8);
}

template <int G>
struct Encipher {
    static void Apply(uint8_t* p, const XteaSchedule& s) { EncipherUnit<G>(p, s); }
};
template <int G>
struct Decipher {
    static void Apply(uint8_t* p, const XteaSchedule& s) { DecipherUnit<G>(p, s); }
};

}  // namespace

void XteaEncipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    Run<Encipher>(area, s, blocks);
}

void XteaDecipherSse2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    Run<Decipher>(area, s, blocks);
}

}  // namespace net

#endif
