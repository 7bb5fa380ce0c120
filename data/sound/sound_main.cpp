// sound-gen <out.wav>: writes the notification chime.
#include <cstdio>
#include <fstream>

#include "data/sound/chime.h"

// The chime is computed in memory and written in one call; the exit code is 1 when the stream
// failed to open or to write, 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound-gen <out.wav>\n");
        return 2;
    }
    const auto bytes = sound::WavFile(sound::ChimeSamples(), sound::kChimeSampleRate);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
