// What loading a sound costs the frame that asks for it: the first play of a default file (read and
// decode), a replay of a discrete sound (nothing read or decoded: a fresh voice on the kept samples),
// the first play of a file at the limits, and the refusal of a file beyond them. A long sound is read
// and decoded on a worker: its first play counts the frame that asks and the update that takes the
// samples, and ready_ms says how long the sound took to start. Compressed files (2.5 s of stereo, just
// short enough to be decoded in the frame) show what FFmpeg's demuxing and decoding cost. Targets: a
// replay, a refusal and the frame's part of a long sound's first play under 1 ms; a default file's
// first play, and a compressed file's, under 5 ms.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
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
#include "tools/ToneEncoding.h"

namespace {

void writeFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories("resources/audio");
    std::ofstream("resources/audio/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Headless audio with a sound card and the coordinator, in a scratch directory holding the files.
struct Stage {
    Stage() {
        platform::useNullAudio();
        context = CreateContext();
        card = new SoundCard(context);
        card->setup(nullptr);
        audio = new Audio(context);
        audio->initialize(0);
        std::ifstream gong(std::string(VELMORA_SOURCE_DIR) + "/resources/audio/Gong (by quorvalen) .xwma", std::ios::binary);
        writeFile("gong.xwma", {std::istreambuf_iterator<char>(gong), {}});
        // 2^24 samples of 16-bit stereo: the longest sound a file may hold.
        std::vector<float> longest(std::size_t{1} << 24);
        for (std::size_t i = 0; i < longest.size(); ++i) longest[i] = static_cast<float>(0.3 * std::sin(0.05 * static_cast<double>(i / 2)));
        writeFile("longest.wav", riff::wave(riff::pcmFormat(2, 44100, 16), longest));
        // 2.5 s of a chord, in each compressed coding.
        std::vector<float> chord;
        for (int i = 0; i < 110250; ++i)
            for (double hz : {261.6, 329.6}) chord.push_back(static_cast<float>(0.3 * std::sin(2 * 3.14159265 * hz * i / 44100)));
        for (const toneencoding::Coding& c : toneencoding::codings)
            if (c.extension != std::string("opus"))  // Opus codes 48 kHz only
                toneencoding::encodeFile(std::string("resources/audio/chord.") + c.extension, c, chord, 2, 44100);
        // 500 MB, sparse.
        std::string header = riff::file("WAVE", {riff::chunk("fmt ", riff::formatData(riff::pcmFormat(2, 44100, 16)))});
        header += "data";
        riff::put32(header, 500u << 20);
        writeFile("huge.wav", header);
        std::filesystem::resize_file("resources/audio/huge.wav", header.size() + (500u << 20));
    }
    ~Stage() {
        audio->Delete();
        card->Delete();
        context->Delete();
        platform::useAudio(nullptr);
    }
    Sound* sound(const wchar_t* file) { return static_cast<Sound*>(CreateSound(file, 2, false, false, 360)); }

    testsupport::ScratchDirectory scratch;
    iContext* context = nullptr;
    SoundCard* card = nullptr;
    Audio* audio = nullptr;
};

// Each iteration: one play request carried out by the coordinator's render, as in a frame, and the
// coordinator's update once a load on the worker is done.
void firstPlay(benchmark::State& state, const wchar_t* file, bool loads) {
    Stage stage;
    int now = 1000;
    double readyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sound* sound = stage.sound(file);
        sound->play(now += 1000);
        const auto asked = std::chrono::steady_clock::now();
        state.ResumeTiming();
        stage.audio->render(now);
        state.PauseTiming();
        auto* segment = static_cast<Segment*>(sound->playing());
        while (segment->loading() && !segment->loadDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        readyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        state.ResumeTiming();
        stage.audio->update(now);
        state.PauseTiming();
        if ((static_cast<Segment*>(sound->playing())->voice() != nullptr) != loads) state.SkipWithError("unexpected");
        sound->Delete();
        state.ResumeTiming();
    }
    state.counters["ready_ms"] = benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
}

void replay(benchmark::State& state, const wchar_t* file) {
    Stage stage;
    Sound* sound = stage.sound(file);
    int now = 1000;
    sound->play(now);
    stage.audio->render(now);
    auto* segment = static_cast<Segment*>(sound->playing());
    while (segment->loading() && !segment->loadDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stage.audio->update(now);
    for (auto _ : state) {
        state.PauseTiming();
        sound->play(now += 1000);
        state.ResumeTiming();
        stage.audio->render(now);
    }
    if (!static_cast<Segment*>(sound->playing())->voice()) state.SkipWithError("no voice");
    sound->Delete();
}

BENCHMARK_CAPTURE(firstPlay, default_gong, L"gong.xwma", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replay, default_gong, L"gong.xwma")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPlay, at_the_limits, L"longest.wav", true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(replay, at_the_limits, L"longest.wav")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(firstPlay, refused_500MB, L"huge.wav", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPlay, ogg_vorbis_2_5s, L"chord.ogg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPlay, mp3_2_5s, L"chord.mp3", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPlay, flac_2_5s, L"chord.flac", true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %ld MB\n", usage.ru_maxrss / 1024);
    benchmark::Shutdown();
}
