// The mixer's cost: 20 voices (the audio coordinator's limit) of stereo, looping, mixed into a 48 kHz
// stereo output in 10 ms blocks, as the audio thread does. One iteration is 10 ms of output, so its CPU
// time in microseconds / 100 is the percentage of one core the mixing takes: under 2 (200 us) is the
// target. Every read off whole source frames goes through the 24-tap resampling filter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/support/audio/AudioMixerEngine.h"
#include "platform/null/NullAudio.h"
#include "tools/RiffWriter.h"

namespace {

constexpr int VOICES = 20;
constexpr int RATE = 48000;
constexpr int BLOCK = RATE / 100;

void mix(benchmark::State& state) {
    const float ratio = static_cast<float>(state.range(0)) / 100.0f;
    const int sourceRate = static_cast<int>(state.range(1));
    platform::useNullAudio();
    auto engine = platform::createAudioEngine();
    auto master = engine->createMasteringVoice(2, RATE);
    auto format = riff::pcmFormat(2, sourceRate, 16);
    std::vector<float> samples(2 * static_cast<std::size_t>(sourceRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.05 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i / 2) / sourceRate));
    std::string bytes = riff::pcmData(format, samples);

    std::vector<std::unique_ptr<platform::SourceVoice>> voices;
    for (int v = 0; v < VOICES; ++v) {
        auto voice = engine->createSourceVoice(format, 2.0f);
        platform::AudioBuffer buffer;
        buffer.audioBytes = static_cast<std::uint32_t>(bytes.size());
        buffer.audioData = reinterpret_cast<const std::uint8_t*>(bytes.data());
        buffer.loopCount = platform::loopInfinite;
        if (!voice || !voice->submit(buffer)) {
            state.SkipWithError("no voice");
            return;
        }
        // Positional sounds have a full matrix; each voice its own.
        float levels[4] = {0.6f, 0.1f * static_cast<float>(v % 5), 0.3f, 0.5f};
        voice->setOutputMatrix(2, 2, levels);
        voice->setFrequencyRatio(ratio);
        voice->start();
        voices.push_back(std::move(voice));
    }
    std::shared_ptr<platform::Mixer> mixer = platform::nullAudio().mixer();
    std::vector<std::int16_t> out(2 * BLOCK);
    for (auto _ : state) {
        mixer->render(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BLOCK);
    voices.clear();
    master.reset();
    platform::useAudio(nullptr);
}

}  // namespace

// Ratio in percent, source rate: 1.0 at the output's rate (frames copied), 0.9 (every frame filtered),
// and 22050 Hz sources (the showcase's sounds) at 1.0.
BENCHMARK(mix)->Args({100, RATE})->Args({90, RATE})->Args({100, 22050})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
