#pragma once
// An output with nothing behind it: a thread that mixes and drops the samples at real time.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/support/audio/AudioMixerEngine.h"

namespace platform {

// The frames a silent device mixes when `elapsedMicroseconds` have passed since it started and it has
// taken `taken` so far: what has come due, at most a second's worth. The rest of a longer stall (the
// process was stopped, a debugger held it) is skipped, as a sound card would not play it either,
// instead of being mixed at once into a buffer the size of the stall. `taken` moves past both.
std::int64_t silentFramesDue(std::int64_t elapsedMicroseconds, int sampleRate, std::int64_t& taken);

class SilentAudioDevice final : public AudioDevice {
public:
    ~SilentAudioDevice() override { close(); }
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
