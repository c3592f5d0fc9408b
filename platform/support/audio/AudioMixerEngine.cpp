#include "platform/support/audio/AudioMixerEngine.h"

#include <utility>

namespace platform {

namespace {

class MixerSourceVoice final : public SourceVoice {
public:
    MixerSourceVoice(std::shared_ptr<Mixer> m, std::unique_ptr<SampleDecoder> d, const WaveFormat& format,
                     float maxRatio)
        : mixer(std::move(m)), decoder(std::move(d)), sourceChannels(format.channels),
          sourceRate(static_cast<int>(format.samplesPerSecond)),
          id(mixer->addVoice(sourceChannels, maxRatio)) {}
    ~MixerSourceVoice() override { mixer->removeVoice(id); }
    MixerSourceVoice(const MixerSourceVoice&) = delete;
    MixerSourceVoice& operator=(const MixerSourceVoice&) = delete;

    bool submit(const AudioBuffer& buffer, const WmaBuffer* wma) override {
        if (!buffer.audioData || buffer.audioBytes == 0) return false;
        if (decoder->needsSeekTable() != (wma != nullptr)) return false;
        auto samples = std::make_shared<PcmBuffer>();
        if (!decoder->decode(buffer.audioData, buffer.audioBytes, wma, *samples)) return false;
        PlayRegion region;
        if (!playRegionOf(buffer, samples->frames(), region)) return false;
        return mixer->submit(id, std::move(samples), region);
    }
    bool submitDecoded(std::shared_ptr<const PcmBuffer> samples, const AudioBuffer& buffer) override {
        if (!samples || samples->channels != sourceChannels || samples->sampleRate != sourceRate) return false;
        PlayRegion region;
        if (!playRegionOf(buffer, samples->frames(), region)) return false;
        return mixer->submit(id, std::move(samples), region);
    }
    void start() override { mixer->setRunning(id, true); }
    void stop() override { mixer->setRunning(id, false); }
    void setVolume(float volume) override { mixer->setVolume(id, volume); }
    void setFrequencyRatio(float ratio) override { mixer->setRatio(id, ratio); }
    bool setOutputMatrix(int sources, int destinations, const float* levels) override {
        if (!levels || sources != sourceChannels || destinations != mixer->channels()) return false;
        mixer->setMatrix(id, levels);
        return true;
    }
    VoiceState state() const override { return mixer->state(id); }
    float volume() const override { return mixer->volume(id); }
    float frequencyRatio() const override { return mixer->ratio(id); }

private:
    std::shared_ptr<Mixer> mixer;  // kept: a voice may outlive the mastering voice and the engine
    std::unique_ptr<SampleDecoder> decoder;
    int sourceChannels;
    int sourceRate;
    Mixer::VoiceId id;
};

}  // namespace

class MixerEngine::Master final : public MasteringVoice {
public:
    Master(MixerEngine* e, OutputFormat f) : engine(e), format(f) {}
    ~Master() override {
        if (engine) engine->closeMaster();
    }
    Master(const Master&) = delete;
    Master& operator=(const Master&) = delete;
    int channels() const override { return format.channels; }
    int sampleRate() const override { return format.sampleRate; }

    MixerEngine* engine;  // null once the engine is gone
    OutputFormat format;
};

MixerEngine::MixerEngine(std::unique_ptr<AudioDevice> d) : device(std::move(d)) {}

MixerEngine::~MixerEngine() {
    if (master) {
        master->engine = nullptr;
        closeMaster();
    }
}

void MixerEngine::closeMaster() {
    device->close();
    current.reset();
    master = nullptr;
}

std::unique_ptr<MasteringVoice> MixerEngine::createMasteringVoice(int channels, int sampleRate) {
    if (master || channels < 0 || channels > maxChannels || sampleRate < 0) return nullptr;
    OutputFormat got;
    if (!device->open(channels, sampleRate, got)) return nullptr;
    if (got.channels < 1 || got.channels > maxChannels || got.sampleRate <= 0) {
        device->close();
        return nullptr;
    }
    current = std::make_shared<Mixer>(got.channels, got.sampleRate);
    auto voice = std::make_unique<Master>(this, got);
    master = voice.get();
    device->start(current);
    return voice;
}

bool MixerEngine::deviceDetails(int index, DeviceDetails& details) {
    if (index != 0 || !master) return false;
    details.channels = master->format.channels;
    details.sampleRate = master->format.sampleRate;
    details.channelMask = defaultChannelMask(master->format.channels);
    return true;
}

std::unique_ptr<SourceVoice> MixerEngine::createSourceVoice(const WaveFormat& format, float maxRatio) {
    if (!current || !(maxRatio >= minFrequencyRatio && maxRatio <= 1024.0f)) return nullptr;
    std::unique_ptr<SampleDecoder> decoder = SampleDecoder::open(format);
    if (!decoder) return nullptr;
    return std::make_unique<MixerSourceVoice>(current, std::move(decoder), format, maxRatio);
}

}  // namespace platform
