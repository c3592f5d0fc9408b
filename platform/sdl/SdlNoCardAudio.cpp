#include "platform/sdl/SdlNoCardAudio.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {

namespace {
// How often the no-card device takes what has played meanwhile.
constexpr std::chrono::milliseconds PERIOD{10};
}  // namespace

std::int64_t noCardFramesDue(std::int64_t elapsedMicroseconds, int sampleRate, std::int64_t& taken) {
    // Whole frames due since the start, so no time is lost to rounding.
    const std::int64_t dueNow = elapsedMicroseconds * sampleRate / 1000000;
    if (dueNow <= taken) return 0;
    const std::int64_t due = std::min<std::int64_t>(dueNow - taken, sampleRate);
    taken = dueNow;
    return due;
}

bool NoCardAudioDevice::open(int channels, int sampleRate, OutputFormat& got) {
    got = {channels ? channels : 2, sampleRate ? sampleRate : 48000};
    return true;
}

void NoCardAudioDevice::start(std::shared_ptr<Mixer> mixer) {
    close();
#ifdef __EMSCRIPTEN__
    // The browser has no threads: nothing pulls the mixer, and sounds wait where they are.
    (void)mixer;
#else
    stopping = false;
    thread = std::thread(&NoCardAudioDevice::pull, this, std::move(mixer));
#endif
}

void NoCardAudioDevice::close() {
    if (!thread.joinable()) return;
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void NoCardAudioDevice::pull(std::shared_ptr<Mixer> mixer) {
    using clock = std::chrono::steady_clock;
    const auto begin = clock::now();
    std::int64_t taken = 0;
    std::vector<std::int16_t> scratch;
    std::unique_lock guard(lock);
    while (!wake.wait_for(guard, PERIOD, [this] { return stopping; })) {
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - begin).count();
        std::int64_t due = noCardFramesDue(elapsed, mixer->sampleRate(), taken);
        if (due <= 0) continue;
        scratch.resize(static_cast<std::size_t>(due) * static_cast<std::size_t>(mixer->channels()));
        guard.unlock();
        mixer->render(scratch.data(), static_cast<int>(due));
        guard.lock();
    }
}

}  // namespace platform
