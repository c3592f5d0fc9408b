#pragma once
// The playing side of one sound: reads its RIFF WAVE or XWMA file, decodes it once and plays it through
// one source voice (looping for continuous sounds) and, for positional sounds, recomputes the voice's
// output matrix from the emitter every frame.
//
// A sound file holds at most 64 MiB and decodes to at most 2^24 samples (three minutes of 44.1 kHz
// stereo); larger ones are refused before they are read. What is decoded stays until the file changes,
// so playing a sound again reads and decodes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/iSegment.h"
#include "platform/Audio.h"
#include "platform/AudioDecoding.h"
#include "platform/AudioPositioning.h"

class Segment : public iSegment {
public:
    Segment() = default;
    iSegment* clone() const override { return new Segment; }
    bool setup(iSound* sound, bool global, bool continuous) override;
    void update(iSound* sound) override;
    void play(iSound* sound, bool global, bool continuous) override;
    void showStopped(iSound* sound) override;
    void stop(iSound* sound) override;
    void release() override;
    void Delete() override { delete this; }
    virtual ~Segment() { release(); }

    // For tests: the voice (null until loaded) and the emitter's cone (null without one).
    platform::SourceVoice* voice() const { return sourceVoice.get(); }
    const platform::SoundCone* emitterCone() const { return emitter.cone; }

    static constexpr std::int64_t maxFileBytes = std::int64_t{64} << 20;
    static constexpr std::uint64_t maxSamples = std::uint64_t{1} << 24;

private:
    bool fail(iSound* sound, const wchar_t* message);
    // A new voice playing the decoded sound from its start; false (reported) when there is none.
    bool makeVoice(iSound* sound);

    std::unique_ptr<platform::SourceVoice> sourceVoice;
    // The file's sound, decoded; the voice plays it as float samples.
    platform::PcmBuffer decoded;
    platform::AudioBuffer buffer{};
    bool xwma = false;
    // The last failure reported: the same one is not reported again until the file changes (release)
    // or a load succeeds.
    std::wstring reported;
    platform::SoundEmitter emitter{};
    platform::SoundDsp dsp{};
    platform::SoundCone cone{};
    float matrix[platform::maxMatrixLevels] = {};
};
