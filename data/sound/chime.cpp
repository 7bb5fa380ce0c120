#include "data/sound/chime.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<int16_t> ChimeSamples() {
    // Two notes a fifth apart, each with a soft attack, an exponential decay and a quiet
    // overtone, the second starting while the first fades.
    struct Note {
        double start, frequency;
    };
    const Note notes[] = {{0.0, 880.0}, {0.11, 1318.5}};
    const double length = 0.36;
    const int count = static_cast<int>(length * kChimeSampleRate);
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kChimeSampleRate;
        double value = 0;
        for (const Note& n : notes) {
            const double local = t - n.start;
            if (local < 0) continue;
            const double attack = std::min(1.0, local / 0.004);
            const double envelope = attack * std::exp(-local * 14.0);
            value += envelope * (std::sin(2 * kPi * n.frequency * local) +
                                 0.25 * std::sin(4 * kPi * n.frequency * local));
        }
        const double fadeOut = std::min(1.0, (length - t) / 0.02);  // no click at the end
        samples[i] = static_cast<int16_t>(std::clamp(value * fadeOut * 0.35, -1.0, 1.0) * 32767);
    }
    return samples;
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);        // chunk size
    PutLe(out, 1, 2);         // PCM
    PutLe(out, 1, 2);         // mono
    PutLe(out, rate, 4);      // samples per second
    PutLe(out, rate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);         // block align
    PutLe(out, 16, 2);        // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace sound
