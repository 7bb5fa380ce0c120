/*
 * Precomputes the per-key round values, checks which vector instruction sets the processor has,
 * and sends enciphering and deciphering to the plain, SSE2 or AVX2 code. The fastest available
 * path is chosen once and cached. The vector paths take a schedule built from the key on each
 * call, while the plain path uses the key directly.
 */
#include "net/xtea_paths.h"

#include "net/xtea.h"

namespace net {

#if defined(__x86_64__) || defined(__i386__)
#define NET_XTEA_X86 1
#endif

XteaSchedule MakeXteaSchedule(const uint32_t key[4]) {
    XteaSchedule s;
    uint32_t sum = 0;
    for (int i = 0; i < kXteaCycles; ++i) {
        // Same values the plain rounds add: first[i] before sum advances, second[i] after. For
        // example, first[0] is 0 + key[0].
        s.first[i] = sum + key[sum & 3];
        sum += kXteaDelta;
        s.second[i] = sum + key[(sum >> 11) & 3];
    }
    return s;
}

bool XteaPathAvailable(XteaPath path) {
#ifdef NET_XTEA_X86
    __builtin_cpu_init();  // needed when called from a static initializer, harmless otherwise
#endif
    switch (path) {
        case XteaPath::kPlain:
            return true;
#ifdef NET_XTEA_X86
        case XteaPath::kSse2:
            return __builtin_cpu_supports("sse2");
        case XteaPath::kAvx2:
            return __builtin_cpu_supports("avx2");
#endif
        // On builds other than x86, kSse2 and kAvx2 land here and report false.
        default:
            return false;
    }
}

XteaPath XteaFastestPath() {
    // Tried widest first: AVX2, then SSE2, then plain, which is always available.
    static const XteaPath chosen = [] {  // C++ guarantees a thread-safe one-time init
        if (XteaPathAvailable(XteaPath::kAvx2)) return XteaPath::kAvx2;
        if (XteaPathAvailable(XteaPath::kSse2)) return XteaPath::kSse2;
        return XteaPath::kPlain;
    }();
    return chosen;
}

void XteaEncipherOn(XteaPath path, uint8_t* area, const uint32_t key[4], size_t blocks) {
    switch (path) {
#ifdef NET_XTEA_X86
        case XteaPath::kAvx2:
            // A fresh 64-word schedule is built on every call, whatever the block count.
            return XteaEncipherAvx2(area, MakeXteaSchedule(key), blocks);
        case XteaPath::kSse2:
            return XteaEncipherSse2(area, MakeXteaSchedule(key), blocks);
#endif
        // Unknown paths, and the vector paths on builds other than x86, run the plain code.
        default:
            return XteaEncipherPlain(area, key, blocks);
    }
}

void XteaDecipherOn(XteaPath path, uint8_t* area, const uint32_t key[4], size_t blocks) {
    switch (path) {
#ifdef NET_XTEA_X86
        case XteaPath::kAvx2:
            return XteaDecipherAvx2(area, MakeXteaSchedule(key), blocks);
        case XteaPath::kSse2:
            return XteaDecipherSse2(area, MakeXteaSchedule(key), blocks);
#endif
        default:
            return XteaDecipherPlain(area, key, blocks);
    }
}

}  // namespace net
