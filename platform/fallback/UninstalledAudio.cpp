// The audio that runs while no backend is installed: the mixer on an output nothing pulls. Of the
// three silent outputs, the one of no backend; sdl/SdlNoCardAudio is the real backend without a sound
// card, null/NullAudio the tests' recorder.
#include "platform/Audio.h"
#include "platform/fallback/Fallbacks.h"
#include "platform/support/audio/AudioMixerEngine.h"

namespace platform {

namespace {

class UninstalledDevice final : public AudioDevice {
public:
    bool open(int channels, int sampleRate, OutputFormat& got) override {
        got = {channels ? channels : 2, sampleRate ? sampleRate : 48000};
        return true;
    }
    void start(std::shared_ptr<Mixer>) override {}
    void close() override {}
};

}  // namespace

std::unique_ptr<AudioEngine> createUninstalledAudio() {
    return std::make_unique<MixerEngine>(std::make_unique<UninstalledDevice>());
}

}  // namespace platform
