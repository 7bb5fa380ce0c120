// XTEA over 8 blocks per AVX2 register (the kernel itself is in net/xtea_lanes.h).
// Compiled for AVX2 through function attributes only, so nothing shared with the rest of the
// program (inline library code) is built for AVX2; chosen at run time.
#include "net/xtea_paths.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define NET_XTEA_TARGET __attribute__((target("avx2")))

namespace net {
namespace {

struct Avx2Lanes {
    using Reg = __m256i;
    static constexpr int kCount = 8;

    // 8 blocks -> y and z words. The shuffle works within 128-bit halves, so the lanes come
    // out as blocks 0 1 4 5 | 2 3 6 7; the unpacks in Store restore the original order.
    NET_XTEA_TARGET static void Load(const uint8_t* p, Reg& y, Reg& z) {
        const __m256 a =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
        const __m256 b =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
        y = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        z = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    NET_XTEA_TARGET static void Store(uint8_t* p, Reg y, Reg z) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_unpacklo_epi32(y, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), _mm256_unpackhi_epi32(y, z));
    }
    NET_XTEA_TARGET static Reg Set1(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    NET_XTEA_TARGET static Reg Add(Reg a, Reg b) { return _mm256_add_epi32(a, b); }
    NET_XTEA_TARGET static Reg Sub(Reg a, Reg b) { return _mm256_sub_epi32(a, b); }
    NET_XTEA_TARGET static Reg Xor(Reg a, Reg b) { return _mm256_xor_si256(a, b); }
    template <int N>
    NET_XTEA_TARGET static Reg ShiftLeft(Reg v) {
        return _mm256_slli_epi32(v, N);
    }
    template <int N>
    NET_XTEA_TARGET static Reg ShiftRight(Reg v) {
        return _mm256_srli_epi32(v, N);
    }
};

}  // namespace
}  // namespace net

#include "net/xtea_lanes.h"

namespace net {

void XteaEncipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    RunLanes<Avx2Lanes, true>(area, s, blocks);
}

void XteaDecipherAvx2(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    RunLanes<Avx2Lanes, false>(area, s, blocks);
}

}  // namespace net

#endif
