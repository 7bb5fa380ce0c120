// XTEA over 8 blocks per AVX2 register, several registers in flight to hide latency.
// Compiled for AVX2 through function attributes only, so nothing shared with the rest of the
// program (inline library code) is built for AVX2; chosen at run time.
#include "net/xtea_paths.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#define NET_AVX2 __attribute__((target("avx2")))

namespace net {
namespace {

constexpr int kLanes = 8;                // blocks per register
constexpr int kGroups = 4;               // registers in flight: enough to hide latency
constexpr int kUnit = kLanes * kGroups;  // blocks per full step
constexpr int kUnitBytes = kUnit * 8;

// 8 blocks -> y and z words. The shuffle works within 128-bit halves, so the lanes come out
// as blocks 0 1 4 5 | 2 3 6 7; the unpacks in Store restore the original order.
NET_AVX2 inline void Load(const uint8_t* p, __m256i& y, __m256i& z) {
    const __m256 a = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    const __m256 b =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
    y = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    z = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

NET_AVX2 inline void Store(uint8_t* p, __m256i y, __m256i z) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_unpacklo_epi32(y, z));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), _mm256_unpackhi_epi32(y, z));
}

// (((v << 4) ^ (v >> 5)) + v) ^ roundKey
NET_AVX2 inline __m256i Mix(__m256i v, __m256i roundKey) {
    const __m256i t = _mm256_xor_si256(_mm256_slli_epi32(v, 4), _mm256_srli_epi32(v, 5));
    return _mm256_xor_si256(_mm256_add_epi32(t, v), roundKey);
}

template <int G>
NET_AVX2 void EncipherUnit(uint8_t* p, const XteaSchedule& s) {
    __m256i y[G], z[G];
    for (int g = 0; g < G; ++g) Load(p + g * kLanes * 8, y[g], z[g]);
    for (int i = 0; i < 32; ++i) {
        const __m256i a = _mm256_set1_epi32(int(s.first[i]));
        for (int g = 0; g < G; ++g) y[g] = _mm256_add_epi32(y[g], Mix(z[g], a));
        const __m256i b = _mm256_set1_epi32(int(s.second[i]));
        for (int g = 0; g < G; ++g) z[g] = _mm256_add_epi32(z[g], Mix(y[g], b));
    }
    for (int g = 0; g < G; ++g) Store(p + g * kLanes * 8, y[g], z[g]);
}

template <int G>
NET_AVX2 void DecipherUnit(uint8_t* p, const XteaSchedule& s) {
    __m256i y[G], z[G];
    for (int g = 0; g < G; ++g) Load(p + g * kLanes * 8, y[g], z[g]);
    for (int i = 31; i >= 0; --i) {
        const __m256i b = _mm256_set1_epi32(int(s.second[i]));
        for (int g = 0; g < G; ++g) z[g] = _mm256_sub_epi32(z[g], Mix(y[g], b));
        const __m256i a = _mm256_set1_epi32(int(s.first[i]));
        for (int g = 0; g < G; ++g) y[g] = _mm256_sub_epi32(y[g], Mix(z[g], a));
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

void XteaEncipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    Run<Encipher>(area, s, blocks);
}

void XteaDecipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    Run<Decipher>(area, s, blocks);
}

}  // namespace net

#endif
