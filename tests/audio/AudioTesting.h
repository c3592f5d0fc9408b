#pragma once
// Shared pieces of the audio tests: the headless audio backend with a context, a sound card set up on
// it and the audio coordinator; sound files written into the scratch working directory; and
// measurements of the mixed output.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/Audio.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "audio/SoundCard.h"
#include "core/iContext.h"
#include "platform/null/NullAudio.h"
#include "support/ScratchDirectory.h"
#include "tools/RiffWriter.h"

namespace audiotest {

constexpr double pi = std::numbers::pi;

inline std::vector<std::string> errors() { return testsupport::ScratchDirectory::errors(); }

// `seconds` of a sine at `hz`, amplitude `level`, sampled at `rate`, in `channels` equal channels.
inline std::vector<float> sine(double hz, double seconds, int rate = 48000, double level = 0.5, int channels = 1) {
    std::vector<float> s;
    int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<float>(level * std::sin(2 * pi * hz * i / rate)));
    return s;
}

// A 16-bit WAVE of a 1 kHz sine at 48 kHz.
inline std::string toneWave(double seconds = 0.5, int channels = 1) {
    return riff::wave(riff::pcmFormat(channels, 48000, 16), sine(1000, seconds, 48000, 0.5, channels));
}

// A started voice on the engine playing `samples` coded as `format`; `bytes` keeps the coded data.
inline std::unique_ptr<platform::SourceVoice> startVoice(platform::AudioEngine& engine, const platform::WaveFormat& format,
                                                         const std::vector<float>& samples, std::string& bytes,
                                                         std::uint32_t loopCount = 0) {
    bytes = riff::pcmData(format, samples);
    auto voice = engine.createSourceVoice(format, 2.0f);
    EXPECT_TRUE(voice);
    if (!voice) return voice;
    platform::AudioBuffer buffer;
    buffer.audioBytes = static_cast<std::uint32_t>(bytes.size());
    buffer.audioData = reinterpret_cast<const std::uint8_t*>(bytes.data());
    buffer.loopCount = loopCount;
    EXPECT_TRUE(voice->submit(buffer));
    voice->start();
    return voice;
}

// One channel of interleaved output.
inline std::vector<double> channel(const std::vector<std::int16_t>& out, int channels, int which) {
    std::vector<double> c;
    for (std::size_t i = which; i < out.size(); i += channels) c.push_back(out[i]);
    return c;
}

inline double rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Frequency from rising zero crossings over the whole signal.
inline double frequency(const std::vector<double>& s, int rate) {
    int first = -1, last = -1, crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    if (crossings < 2) return 0;
    return (crossings - 1) * static_cast<double>(rate) / (last - first);
}

inline bool silent(const std::vector<std::int16_t>& out) {
    for (std::int16_t v : out)
        if (v != 0) return false;
    return true;
}

// Writes a file below "resources/audio" of the working directory.
inline void writeSound(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories("resources/audio");
    std::ofstream("resources/audio/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Headless audio, a context with the camera at the origin looking along +z, a sound card set up and
// the audio coordinator initialised, all in a scratch working directory.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::useNullAudio();
        context = CreateContext();
        context->setVector(CAMERA_HEADING, {0, 0, 1});
        context->setVector(CAMERA_UP, {0, 1, 0});
        card = new SoundCard(context);
        ASSERT_TRUE(card->setup(nullptr));
        audio = new Audio(context);
        audio->initialize(0);
    }
    void TearDown() override {
        if (audio) audio->Delete();
        card->Delete();
        context->Delete();
        platform::useAudio(nullptr);
    }
    // What the output device plays next.
    std::vector<std::int16_t> play(int frames) { return platform::nullAudio().render(frames); }
    // Waits for the worker of a load under way (at most a minute), then gives the coordinator the frame
    // update that takes the decoded sound.
    void finishLoad(Sound* sound, int now = 0) {
        auto* segment = static_cast<Segment*>(sound->playing());
        for (int waited = 0; segment->loading() && !segment->loadDone() && waited < 60000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(!segment->loading() || segment->loadDone());
        audio->update(now);
    }

    testsupport::ScratchDirectory scratch;
    iContext* context = nullptr;
    SoundCard* card = nullptr;
    Audio* audio = nullptr;
};

}  // namespace audiotest
