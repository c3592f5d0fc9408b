#pragma once
// Audio output: an engine, one mastering voice on the output device, and source voices that each play
// one submitted buffer into it through an output matrix. Both backends share the mixer behind this
// (AudioMixer.h); a backend only supplies where the mixed samples go.
#include <cstdint>
#include <memory>

namespace platform {

struct PcmBuffer;

enum WaveFormatTag : std::uint16_t {
    formatPcm = 0x0001,
    formatFloat = 0x0003,
    formatWmaV2 = 0x0161,
    formatWmaPro = 0x0162,
    formatExtensible = 0xFFFE,
};

// The "fmt " record of a sound file in its field order. What follows `extraSize` is the extensible
// part (valid bits, channel mask, sub-format) or, for compressed formats, the codec's own data.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
    std::uint8_t extra[22] = {};
};
static_assert(sizeof(WaveFormat) == 40);

// The tag that says how the samples are coded: an extensible record's sub-format, else its own tag.
std::uint16_t codingTag(const WaveFormat& format);

constexpr std::uint32_t endOfStream = 0x0040;
constexpr std::uint32_t loopInfinite = 255;
constexpr std::uint32_t maxLoopCount = 254;
constexpr float minFrequencyRatio = 1.0f / 1024.0f;
constexpr int maxChannels = 8;

// One buffer of coded audio. Regions count samples (frames); a length of 0 means "to the end of the
// play region". A loop count of 0 plays once; loopInfinite repeats until the voice is stopped.
struct AudioBuffer {
    std::uint32_t flags = 0;
    std::uint32_t audioBytes = 0;
    const std::uint8_t* audioData = nullptr;  // copied by submit
    std::uint32_t playBegin = 0, playLength = 0;
    std::uint32_t loopBegin = 0, loopLength = 0;
    std::uint32_t loopCount = 0;
};

// The seek table of an xWMA buffer: for each packet, the decoded bytes (16-bit samples) up to its end.
struct WmaBuffer {
    const std::uint32_t* packetCumulativeBytes = nullptr;
    std::uint32_t packetCount = 0;
};

struct VoiceState {
    bool running = false;
    int buffersQueued = 0;         // 1 from submit until the buffer has played out
    std::uint64_t samplesPlayed = 0;  // source samples consumed since creation
};

class SourceVoice {
public:
    virtual ~SourceVoice() = default;
    // Takes one buffer (a copy, decoded here); false for a bad region, a seek table that does not match
    // the packets, undecodable data, or while a buffer is still queued.
    virtual bool submit(const AudioBuffer& buffer, const WmaBuffer* wma = nullptr) = 0;
    // Takes samples already decoded (of the voice's channel count and rate) without copying them, so
    // one decoded sound serves voice after voice; the buffer gives only the regions and the loop count.
    // False as for submit, or when the samples are not of the voice's format.
    virtual bool submitDecoded(std::shared_ptr<const PcmBuffer> samples, const AudioBuffer& buffer) = 0;
    // A stopped voice starts again where it stopped.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setVolume(float volume) = 0;
    // Clamped to minFrequencyRatio .. the voice's maximum, as the output device would.
    virtual void setFrequencyRatio(float ratio) = 0;
    // levels[destination * sourceChannels + source]; false when the counts are not the voice's and the
    // mastering voice's.
    virtual bool setOutputMatrix(int sourceChannels, int destinationChannels, const float* levels) = 0;
    virtual VoiceState state() const = 0;
    virtual float volume() const = 0;
    virtual float frequencyRatio() const = 0;
};

class MasteringVoice {
public:
    virtual ~MasteringVoice() = default;
    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
};

struct DeviceDetails {
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t channelMask = 0;  // speaker bits in file order (front left 0x1, front right 0x2, ...)
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Opens the output device; 0 asks for its own channel count or rate. Null when it cannot be opened
    // or a mastering voice already exists.
    virtual std::unique_ptr<MasteringVoice> createMasteringVoice(int channels = 0, int sampleRate = 0) = 0;
    // The output device's format; false for a device other than 0 or before the mastering voice exists.
    virtual bool deviceDetails(int device, DeviceDetails& details) = 0;
    // A stopped voice with no buffer, mixing into the mastering voice. Null for a format this layer
    // cannot play, a maximum ratio outside minFrequencyRatio..1024, or without a mastering voice.
    virtual std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format, float maxFrequencyRatio) = 0;
};

// The backend in use, installed once (by main for the real one, by a test fixture for the headless one).
// With none installed the engine still works but its output goes nowhere and never advances.
using AudioFactory = std::unique_ptr<AudioEngine> (*)();
void useAudio(AudioFactory factory);
// A new engine from the installed backend; null when it fails.
std::unique_ptr<AudioEngine> createAudioEngine();

// The speaker mask of a device with that many channels (1 to 8), in the usual layouts.
std::uint32_t defaultChannelMask(int channels);

}  // namespace platform
