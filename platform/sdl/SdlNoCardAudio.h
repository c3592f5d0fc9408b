#pragma once
// The real backend on a machine where SDL opens no sound card (a server, a container): a thread that
// mixes and drops the samples at real time. Of the three silent outputs, the one a real run gets;
// fallback/UninstalledAudio runs while no backend is installed, null/NullAudio is the tests' recorder.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/support/audio/AudioMixerEngine.h"

namespace platform {

// The frames the no-card device mixes when `elapsedMicroseconds` have passed since it started and it has
// taken `taken` so far: what has come due, at most a second's worth. The rest of a longer stall (the
// process was stopped, a debugger held it) is skipped, as a sound card would not play it either,
// instead of being mixed at once into a buffer the size of the stall. `taken` moves past both.
std::int64_t noCardFramesDue(std::int64_t elapsedMicroseconds, int sampleRate, std::int64_t& taken);

class NoCardAudioDevice final : public AudioDevice {
public:
    ~NoCardAudioDevice() override { close(); }
    bool open(int channels, int sampleRate, OutputFormat& got) override;
    void start(std::shared_ptr<Mixer> mixer) override;
    void close() override;

private:
    void pull(std::shared_ptr<Mixer> mixer);

    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
};

}  // namespace platform
