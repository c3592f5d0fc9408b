#pragma once
// An output with nothing behind it: a thread that mixes and drops the samples at real time.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/AudioMixerEngine.h"

namespace platform {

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
