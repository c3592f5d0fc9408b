// The audio that runs while no backend is installed: the mixer on an output nothing pulls.
#include "platform/Audio.h"
#include "platform/fallback/Fallbacks.h"
#include "platform/support/audio/AudioMixerEngine.h"

namespace platform {

namespace {

class UnheardDevice final : public AudioDevice {
public:
    bool open(int channels, int sampleRate, OutputFormat& got) override {
        got = {channels ? channels : 2, sampleRate ? sampleRate : 48000};
        return true;
    }
    void start(std::shared_ptr<Mixer>) override {}
    void close() override {}
};

}  // namespace

std::unique_ptr<AudioEngine> createUnheardAudio() {
    return std::make_unique<MixerEngine>(std::make_unique<UnheardDevice>());
}

}  // namespace platform
