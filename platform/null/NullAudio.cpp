#include "platform/null/NullAudio.h"

#include "platform/support/audio/AudioMixerEngine.h"

namespace platform {

namespace {

NullAudioState& backend() {
    static NullAudioState s;
    return s;
}

class MemoryDevice final : public AudioDevice {
public:
    // A zero asks for the state's default: open(0, 44100) on a fresh state gives 2 channels at
    // 44100. A refused open leaves `got` alone and is not counted.
    bool open(int channels, int sampleRate, OutputFormat& got) override {
        NullAudioState& s = backend();
        if (s.failMasteringVoice) return false;
        got = {channels ? channels : s.channels, sampleRate ? sampleRate : s.sampleRate};
        ++s.masteringVoicesOpened;
        return true;
    }
    // Shared ownership lets render() mix from outside the engine until close() drops this
    // reference.
    void start(std::shared_ptr<Mixer> mixer) override { backend().current = std::move(mixer); }
    void close() override { backend().current.reset(); }
};

// Refuses a submit when the test asks for it.
class FaultySubmit final : public SourceVoice {
public:
    explicit FaultySubmit(std::unique_ptr<SourceVoice> v) : voice(std::move(v)) {}
    bool submit(const AudioBuffer& buffer, const WmaBuffer* wma) override {
        // The switch is read at each submit, so it can be flipped while a voice exists; a refused
        // buffer never reaches the mixer.
        return !backend().failSubmit && voice->submit(buffer, wma);
    }
    bool submitDecoded(std::shared_ptr<const PcmBuffer> samples, const AudioBuffer& buffer) override {
        return !backend().failSubmit && voice->submitDecoded(std::move(samples), buffer);
    }
    void start() override { voice->start(); }
    void stop() override { voice->stop(); }
    void setVolume(float v) override { voice->setVolume(v); }
    void setFrequencyRatio(float r) override { voice->setFrequencyRatio(r); }
    bool setOutputMatrix(int s, int d, const float* levels) override { return voice->setOutputMatrix(s, d, levels); }
    VoiceState state() const override { return voice->state(); }
    float volume() const override { return voice->volume(); }
    float frequencyRatio() const override { return voice->frequencyRatio(); }

private:
    std::unique_ptr<SourceVoice> voice;
};

class NullEngine final : public MixerEngine {
public:
    NullEngine() : MixerEngine(std::make_unique<MemoryDevice>()) {}
    std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format, float maxRatio) override {
        if (backend().failSourceVoice) return nullptr;
        std::unique_ptr<SourceVoice> voice = MixerEngine::createSourceVoice(format, maxRatio);
        if (!voice) return nullptr;
        // Counted only once the mixer has delivered a voice, so refusals do not show.
        ++backend().sourceVoicesCreated;
        return std::make_unique<FaultySubmit>(std::move(voice));
    }
};

std::unique_ptr<AudioEngine> createNullEngine() {
    if (backend().failEngine) return nullptr;
    return std::make_unique<NullEngine>();
}

}  // namespace

std::vector<std::int16_t> NullAudioState::render(int frames) {
    // The buffer starts zeroed, which is the silence returned when no mixer is open. 480 stereo
    // frames make 960 samples; frames must not be negative, as the cast would make it huge.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(current ? current->channels() : channels));
    if (current) current->render(out.data(), frames);
    return out;
}

NullAudioState& nullAudio() { return backend(); }

void useNullAudio() {
    // Assigns into the same object, so references from nullAudio() stay valid, while the old
    // mixer, counters and faults go.
    backend() = NullAudioState{};
    useAudio(createNullEngine);
}

}  // namespace platform
