#pragma once
// The hall's notification chime: two short bell-like tones, computed, as a complete WAV file
// (RIFF, PCM, 16-bit mono).
#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kChimeSampleRate = 22050;

// The samples of the chime (about 0.35 s).
std::vector<int16_t> ChimeSamples();
// A WAV file holding `samples` at `rate` samples per second.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate);

}  // namespace sound
