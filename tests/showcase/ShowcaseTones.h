#pragma once
// The showcase's five sound slots as pure tones, one pitch a slot, written over the default sound files
// of a copy of resources/: the mixed output then tells which slots sound, and from which side.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/RiffWriter.h"

namespace showcasetest {

enum ToneSlot { BACKGROUND_TONE, DISCRETE_TONE, OBJECT_TONE, LEFT_TONE, RIGHT_TONE, TONES };

// Whole hundreds of hertz, so that a tenth of a second holds whole cycles of each.
inline constexpr double TONE_HZ[TONES] = {300, 500, 700, 900, 1100};
inline constexpr int TONE_RATE = 48000;
inline constexpr double DISCRETE_SECONDS = 1.0;

// The slots' default files, in slot order.
inline const char* const SLOT_FILES[TONES] = {
    "Crickets (by quorvalen) .xwma", "Gong (by quorvalen) .xwma", "Goat (by quorvalen) .xwma",
    "Street_accordeonist (by quorvalen) .xwma", "Fortaleza election campaign (by quorvalen) .xwma"};

// Replaces the slots' files in `audioDirectory` with one second of each slot's tone (a WAVE file: the
// reader goes by the file's form, not its name).
inline void writeSlotTones(const std::filesystem::path& audioDirectory) {
    for (int slot = 0; slot < TONES; ++slot) {
        std::vector<float> samples(static_cast<std::size_t>(TONE_RATE * DISCRETE_SECONDS));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * TONE_HZ[slot] * static_cast<double>(i) / TONE_RATE));
        const std::string bytes = riff::wave(riff::pcmFormat(1, TONE_RATE, 16), samples);
        std::ofstream(audioDirectory / SLOT_FILES[slot], std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// The amplitude (full scale 32768) of a tone in one channel of interleaved 16-bit stereo, by the
// Goertzel filter over the whole stretch.
inline double toneLevel(const std::vector<std::int16_t>& stereo, int channel, double hz) {
    const std::size_t n = stereo.size() / 2;
    if (n == 0) return 0;
    const double w = 2 * std::numbers::pi * hz / TONE_RATE, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = stereo[2 * i + static_cast<std::size_t>(channel)] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

}  // namespace showcasetest
