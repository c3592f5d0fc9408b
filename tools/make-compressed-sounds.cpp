// Writes one short chime (a bell-like pair of partials that dies away) as the field ships sound files,
// coded by FFmpeg's own encoders: chime.ogg (Vorbis), chime.mp3, chime.flac and chime.opus (Opus in Ogg).
// The fuzz target's seeds for these formats are made with it; a program may use it for its own sounds.
//
//   make-compressed-sounds FOLDER [SECONDS [CHANNELS]]      default: 0.5 seconds, 1 channel, 48 kHz
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "tools/ToneEncoding.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make-compressed-sounds FOLDER [SECONDS [CHANNELS]]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0.5;
    const int channels = argc > 3 ? std::atoi(argv[3]) : 1;
    if (!(seconds > 0 && seconds <= 60) || channels < 1 || channels > 2) {
        std::fprintf(stderr, "make-compressed-sounds: SECONDS from 0 to 60, CHANNELS 1 or 2\n");
        return 2;
    }
    constexpr int rate = 48000;
    std::vector<float> samples;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double v = 0.5 * std::exp(-6 * t) * std::sin(2 * std::numbers::pi * 880 * t) +
                         0.25 * std::exp(-9 * t) * std::sin(2 * std::numbers::pi * 1320 * t);
        for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(v));
    }
    std::filesystem::create_directories(argv[1]);
    for (const toneencoding::Coding& coding : toneencoding::codings) {
        const std::string path = (std::filesystem::path(argv[1]) / (std::string("chime.") + coding.extension)).string();
        const std::string failure = toneencoding::encodeFile(path, coding, samples, channels, rate);
        if (!failure.empty()) {
            std::fprintf(stderr, "make-compressed-sounds: %s: %s\n", path.c_str(), failure.c_str());
            return 1;
        }
        std::printf("%s (%s)\n", path.c_str(), coding.name);
    }
    return 0;
}
