#pragma once
// The playing side of one sound: reads its RIFF WAVE or XWMA file, plays it through one source voice
// (looping for continuous sounds) and, for positional sounds, recomputes the voice's output matrix from
// the emitter every frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/iSegment.h"
#include "platform/Audio.h"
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

private:
    bool fail(const wchar_t* message);

    std::unique_ptr<platform::SourceVoice> sourceVoice;
    std::vector<std::uint8_t> audioData;
    std::vector<std::uint32_t> seekTable;
    // What was submitted, kept to submit again when a sound that plays once is asked to play again.
    platform::AudioBuffer buffer{};
    platform::WmaBuffer wma{};
    bool xwma = false;
    platform::SoundEmitter emitter{};
    platform::SoundDsp dsp{};
    platform::SoundCone cone{};
    float matrix[platform::maxMatrixLevels] = {};
};
