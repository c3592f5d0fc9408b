#pragma once
// The mixer both audio backends share: every running voice, resampled by its frequency ratio, scaled
// by its volume and spread over the output channels by its matrix, summed in float and written as
// 16-bit samples that saturate at full scale.
//
// Nothing a voice's owner does switches the output in one sample: a start fades in, a stop fades out
// (the voice goes on for those few milliseconds, then rests where the fade ended), volume and matrix
// glide to their new values, and a voice removed while it sounds fades out on its own before it goes.
//
// The output side (an audio thread, or a test) calls render; the voices' owners change them from
// another thread. Both take the same lock only for short copies: render copies what it needs, mixes
// without the lock, then writes the voices' new positions back.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/services/audio/AudioDecoding.h"

namespace platform {

// Where a buffer plays, in samples: [playBegin, playEnd), repeating [loopBegin, loopEnd) loopCount times.
struct PlayRegion {
    std::uint32_t playBegin = 0, playEnd = 0;
    std::uint32_t loopBegin = 0, loopEnd = 0;
    std::uint32_t loopCount = 0;
};

// The region a buffer's description asks for, checked against the buffer's length; false when it does
// not fit (as the device would refuse it).
bool playRegionOf(const AudioBuffer& buffer, std::size_t frames, PlayRegion& region);

class Mixer {
public:
    using VoiceId = int;

    Mixer(int channels, int sampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int channels() const { return outputChannels; }
    int sampleRate() const { return outputRate; }

    // How long every change of level takes, in milliseconds.
    static constexpr int RAMP_MILLISECONDS = 5;

    // A stopped voice without a buffer, volume 1, ratio 1, the default matrix for its channel count.
    VoiceId addVoice(int sourceChannels, float maxRatio);
    // The voice is gone for its owner at once; one still sounding fades out first.
    void removeVoice(VoiceId voice);
    // False while an earlier buffer still plays.
    bool submit(VoiceId voice, std::shared_ptr<const PcmBuffer> samples, const PlayRegion& region);
    void setRunning(VoiceId voice, bool running);
    void setVolume(VoiceId voice, float volume);
    // Clamped to minFrequencyRatio .. the voice's maximum.
    void setRatio(VoiceId voice, float ratio);
    // levels[destination * sourceChannels + source].
    void setMatrix(VoiceId voice, const float* levels);

    VoiceState state(VoiceId voice) const;
    float volume(VoiceId voice) const;
    float ratio(VoiceId voice) const;
    // Voices not removed.
    int voiceCount() const;

    // Mixes the next `frames` output frames into `out` (frames x channels samples).
    void render(std::int16_t* out, int frames);

private:
    static constexpr int MAX_GAINS = maxChannels * maxChannels;

    // Levels heard, moving in a straight line to a target over a fixed number of frames.
    struct Ramp {
        float gains[MAX_GAINS] = {};   // what the last frame mixed used
        float target[MAX_GAINS] = {};  // where the ramp under way goes
        float step[MAX_GAINS] = {};    // added each frame while frames are left
        int framesLeft = 0;
    };
    struct Voice {
        int sourceChannels = 0;
        float maxRatio = 1;
        std::shared_ptr<const PcmBuffer> samples;
        PlayRegion region;
        bool running = false;
        bool removed = false;  // fading out, no longer its owner's
        float volume = 1, ratio = 1;
        float matrix[MAX_GAINS] = {};
        Ramp ramp;
        double position = 0;  // in source samples
        std::uint32_t loopsDone = 0;
        bool wrapped = false;  // has crossed a loop seam: what precedes the loop is its end
        bool ended = false;
        double played = 0;
        std::uint64_t generation = 0;  // changes with each buffer, so a late write-back is dropped
    };
    // What render takes out of a voice under the lock.
    struct Job {
        VoiceId id;
        std::uint64_t generation;
        std::shared_ptr<const PcmBuffer> samples;
        PlayRegion region;
        Ramp ramp;
        int gains;          // entries of the matrix in use
        bool fadingOut;     // stopped: done once the ramp reaches silence
        double step;
        double position;
        std::uint32_t loopsDone;
        bool wrapped;
        bool ended;
        double consumed;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    // Starts a ramp towards what the voice should sound like now; false when it rests in silence.
    bool aim(Voice& voice) const;
    void mixVoice(Job& job, float* mix, int frames) const;

    const int outputChannels, outputRate;
    mutable std::mutex lock;
    std::map<VoiceId, Voice> voices;
    VoiceId nextId = 1;
    const int rampFrames;
    // Used by render only.
    std::vector<Job> jobs;
    std::vector<float> accumulator;
};

}  // namespace platform
