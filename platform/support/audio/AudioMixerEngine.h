#pragma once
// The audio engine of both backends: voices live in the shared mixer; a backend gives the device that
// pulls the mixed samples (SDL's audio thread, a silent clock, or a test).
#include <memory>

#include "platform/Audio.h"
#include "platform/support/audio/AudioMixer.h"

namespace platform {

struct OutputFormat {
    int channels = 0;
    int sampleRate = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the output for about this format (0: the device's own) and says what it really got; false
    // when there is no output.
    virtual bool open(int channels, int sampleRate, OutputFormat& got) = 0;
    // Starts pulling from the mixer.
    virtual void start(std::shared_ptr<Mixer> mixer) = 0;
    // Stops pulling (no call into the mixer after this returns) and closes the output.
    virtual void close() = 0;
};

class MixerEngine : public AudioEngine {
public:
    explicit MixerEngine(std::unique_ptr<AudioDevice> device);
    ~MixerEngine() override;

    std::unique_ptr<MasteringVoice> createMasteringVoice(int channels, int sampleRate) override;
    bool deviceDetails(int device, DeviceDetails& details) override;
    std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format, float maxFrequencyRatio) override;

    // The mixer of the open mastering voice; null while none is open.
    std::shared_ptr<Mixer> mixer() const { return current; }

private:
    class Master;
    void closeMaster();

    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<Mixer> current;
    Master* master = nullptr;  // not owned: the caller holds it
};

}  // namespace platform
