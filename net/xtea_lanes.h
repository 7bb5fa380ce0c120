#pragma once
// The vector XTEA kernel, written once for any register width. ECB blocks are independent, so
// a register holds the y words of several blocks and another their z words.
//
// Include only from a kernel file, after defining NET_XTEA_TARGET (the target attribute of its
// instruction set) and a `Lanes` type in net's anonymous namespace with:
//   using Reg;  kCount (blocks per register);  Load(p, y, z) / Store(p, y, z) for kCount blocks;
//   Set1, Add, Sub, Xor, ShiftLeft<n>, ShiftRight<n> on 32-bit words.
// Everything here lives in an anonymous namespace: each kernel file gets its own copy, built
// for its own instruction set only.
#include <cstring>

#include "net/xtea_paths.h"

#ifndef NET_XTEA_TARGET
#error "define NET_XTEA_TARGET before including net/xtea_lanes.h"
#endif

namespace net {
namespace {

constexpr int kGroups = 4;  // registers in flight: enough to hide latency

// (((v << 4) ^ (v >> 5)) + v) ^ roundKey
template <class L>
NET_XTEA_TARGET inline typename L::Reg Mix(typename L::Reg v, typename L::Reg roundKey) {
    const typename L::Reg t = L::Xor(L::template ShiftLeft<4>(v), L::template ShiftRight<5>(v));
    return L::Xor(L::Add(t, v), roundKey);
}

template <class L, int G>
NET_XTEA_TARGET void EncipherUnit(uint8_t* p, const XteaSchedule& s) {
    typename L::Reg y[G], z[G];
    for (int g = 0; g < G; ++g) L::Load(p + g * L::kCount * 8, y[g], z[g]);
    for (int i = 0; i < 32; ++i) {
        const typename L::Reg a = L::Set1(s.first[i]);
        for (int g = 0; g < G; ++g) y[g] = L::Add(y[g], Mix<L>(z[g], a));
        const typename L::Reg b = L::Set1(s.second[i]);
        for (int g = 0; g < G; ++g) z[g] = L::Add(z[g], Mix<L>(y[g], b));
    }
    for (int g = 0; g < G; ++g) L::Store(p + g * L::kCount * 8, y[g], z[g]);
}

template <class L, int G>
NET_XTEA_TARGET void DecipherUnit(uint8_t* p, const XteaSchedule& s) {
    typename L::Reg y[G], z[G];
    for (int g = 0; g < G; ++g) L::Load(p + g * L::kCount * 8, y[g], z[g]);
    for (int i = 31; i >= 0; --i) {
        const typename L::Reg b = L::Set1(s.second[i]);
        for (int g = 0; g < G; ++g) z[g] = L::Sub(z[g], Mix<L>(y[g], b));
        const typename L::Reg a = L::Set1(s.first[i]);
        for (int g = 0; g < G; ++g) y[g] = L::Sub(y[g], Mix<L>(z[g], a));
    }
    for (int g = 0; g < G; ++g) L::Store(p + g * L::kCount * 8, y[g], z[g]);
}

template <class L, bool kEncipher, int G>
void ApplyUnit(uint8_t* p, const XteaSchedule& s) {
    if constexpr (kEncipher)
        EncipherUnit<L, G>(p, s);
    else
        DecipherUnit<L, G>(p, s);
}

// Whole units in place; the rest (fewer than a unit) goes through a zero-padded copy with just
// enough registers, so that nothing beyond the caller's blocks is read or written.
template <class L, bool kEncipher>
void RunLanes(uint8_t* area, const XteaSchedule& s, size_t blocks) {
    constexpr size_t kUnit = size_t(L::kCount) * kGroups;  // blocks per full step
    constexpr size_t kUnitBytes = kUnit * 8;
    for (; blocks >= kUnit; blocks -= kUnit, area += kUnitBytes) {
        ApplyUnit<L, kEncipher, kGroups>(area, s);
    }
    if (blocks == 0) return;
    alignas(32) uint8_t tail[kUnitBytes] = {};
    std::memcpy(tail, area, blocks * 8);
    switch ((blocks + L::kCount - 1) / L::kCount) {
        case 1:
            ApplyUnit<L, kEncipher, 1>(tail, s);
            break;
        case 2:
            ApplyUnit<L, kEncipher, 2>(tail, s);
            break;
        case 3:
            ApplyUnit<L, kEncipher, 3>(tail, s);
            break;
        default:  // kGroups: the rest is under a unit
            ApplyUnit<L, kEncipher, kGroups>(tail, s);
            break;
    }
    std::memcpy(area, tail, blocks * 8);
}

}  // namespace
}  // namespace net
