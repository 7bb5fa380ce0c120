// XTEA on one full wire buffer (1000 bytes, 125 blocks): our paths against a general-purpose
// library's XTEA. That library reads big-endian words, so its run byte-swaps every word before
// and after to produce exactly our ciphertext; the check below proves they agree.
#include <benchmark/benchmark.h>
#include <cryptopp/tea.h>

#include <cstring>
#include <vector>

#include "net/cipher.h"
#include "net/xtea.h"
#include "net/xtea_paths.h"

namespace {

// A multiple of the 8-byte XTEA block, so kBlocks is exact (1000 / 8 = 125), and of 4, as
// SwapWords needs.
constexpr int kBytes = 1000;
constexpr size_t kBlocks = kBytes / 8;

// The pattern depends only on the index, so every call returns the same bytes and the cross-check
// below can compare two copies built separately.
std::vector<uint8_t> Sample() {
    std::vector<uint8_t> data(kBytes);
    for (int i = 0; i < kBytes; ++i) data[i] = uint8_t(i * 131 + 7);
    return data;
}

// Reverses each 4-byte word in place whatever the host's byte order: 01 02 03 04 becomes 04 03 02
// 01. bytes must be a multiple of 4; applying it twice restores the input.
void SwapWords(uint8_t* data, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, data + i, 4);
        w = __builtin_bswap32(w);
        std::memcpy(data + i, &w, 4);
    }
}

// Lays out the four key words high byte first, as the library reads them: a word 0x01020304
// becomes bytes 01 02 03 04, 16 bytes in all.
CryptoPP::XTEA::Encryption LibraryCipher(const net::CipherKey& key) {
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = uint8_t(key.k[i] >> (24 - 8 * b));
    }
    return CryptoPP::XTEA::Encryption(bytes, sizeof bytes);
}

void BM_XteaTextbook(benchmark::State& state) {
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        // Each iteration enciphers the previous output in place; only speed is measured, so the
        // changing contents do not matter.
        net::XteaEncipherPlain(data.data(), net::kPacketKey.k, kBlocks);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_XteaTextbook);

// What every packet uses: the fastest path this processor has.
void BM_XteaEncipherBlocks(benchmark::State& state) {
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        net::EncipherBlocks(data.data(), net::kPacketKey, kBytes);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
    // Records which path EncipherBlocks took, so results from different processors can be told
    // apart.
    state.SetLabel(net::XteaFastestPath() == net::XteaPath::kAvx2   ? "avx2"
                   : net::XteaFastestPath() == net::XteaPath::kSse2 ? "sse2"
                                                                    : "plain");
}
BENCHMARK(BM_XteaEncipherBlocks);

void BM_XteaDecipherBlocks(benchmark::State& state) {
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        net::DecipherBlocks(data.data(), net::kPacketKey, kBytes);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_XteaDecipherBlocks);

// Times one named path directly instead of the one EncipherBlocks would choose; the captures below
// register it once per path.
void BM_XteaPath(benchmark::State& state, net::XteaPath path) {
    if (!net::XteaPathAvailable(path)) {
        // Returning before the loop leaves the run with no timed iterations, reported as skipped.
        state.SkipWithError("this processor lacks the instructions");
        return;
    }
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        net::XteaEncipherOn(path, data.data(), net::kPacketKey.k, kBlocks);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK_CAPTURE(BM_XteaPath, sse2, net::XteaPath::kSse2);
BENCHMARK_CAPTURE(BM_XteaPath, avx2, net::XteaPath::kAvx2);

// The library on its own words (no swapping): its raw block speed.
void BM_LibraryXteaRaw(benchmark::State& state) {
    const CryptoPP::XTEA::Encryption cipher = LibraryCipher(net::kPacketKey);
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        // A null xor buffer and zero flags ask for plain in-place encipherment of all kBytes,
        // taken 8 bytes at a time.
        cipher.AdvancedProcessBlocks(data.data(), nullptr, data.data(), kBytes, 0);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_LibraryXteaRaw);

// The library made to give our bytes: swap in, encipher, swap out.
void BM_LibraryXteaOurBytes(benchmark::State& state) {
    const CryptoPP::XTEA::Encryption cipher = LibraryCipher(net::kPacketKey);
    {
        // Before timing, both copies start from the same sample: ours goes through EncipherBlocks,
        // theirs through swap, library, swap; any differing byte skips the benchmark.
        std::vector<uint8_t> ours = Sample(), theirs = Sample();
        net::EncipherBlocks(ours.data(), net::kPacketKey, kBytes);
        SwapWords(theirs.data(), kBytes);
        cipher.AdvancedProcessBlocks(theirs.data(), nullptr, theirs.data(), kBytes, 0);
        SwapWords(theirs.data(), kBytes);
        if (ours != theirs) {
            state.SkipWithError("the library's ciphertext differs from ours");
            return;
        }
    }
    std::vector<uint8_t> data = Sample();
    for (auto _ : state) {
        // Both swaps sit inside the timed loop, because producing our byte order costs them.
        SwapWords(data.data(), kBytes);
        cipher.AdvancedProcessBlocks(data.data(), nullptr, data.data(), kBytes, 0);
        SwapWords(data.data(), kBytes);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_LibraryXteaOurBytes);

}  // namespace
