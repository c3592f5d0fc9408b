#pragma once
// The playing side of one sound: reads its file, decodes it once and plays it through one source voice
// (looping for continuous sounds) and, for positional sounds, recomputes the voice's output matrix from
// the emitter every frame. The file is a RIFF WAVE (PCM or float) or XWMA file, or a compressed one
// as the field ships them: Ogg Vorbis, Ogg Opus, MP3 or FLAC, known by their first bytes whatever
// their names, and decoded by FFmpeg.
//
// A sound file holds at most 64 MiB and decodes to at most 2^24 samples (three minutes of 44.1 kHz
// stereo); larger ones are refused before they are read (a compressed file by the length it states,
// and while it decodes should it run past what it stated). What is decoded stays until the file changes,
// so playing a sound again reads and decodes nothing: every voice plays the same decoded samples.
//
// A short sound is read and decoded in the frame that first plays it. A longer one (that would hold the
// frame noticeably) is read and decoded on a worker thread; the frame carries on, and the per-frame
// update creates its voice once the samples are ready, starting it if a play is still asked for (a stop
// meanwhile cancels it). Failures are reported in that update, on the frame's thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/iSegment.h"
#include "platform/Audio.h"
#include "platform/services/audio/AudioDecoding.h"
#include "platform/services/audio/AudioPositioning.h"
#include "platform/services/audio/StreamDecoding.h"
#include "platform/Files.h"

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

    // For tests: the voice (null until loaded), whether a load is under way on the worker, whether
    // that load is done (the next update takes it), and the emitter's cone (null without one).
    platform::SourceVoice* voice() const { return sourceVoice.get(); }
    bool loading() const { return pending != nullptr; }
    bool loadDone() const { return pending && pending->done.load(std::memory_order_acquire); }
    const platform::SoundCone* emitterCone() const { return emitter.cone; }

    static constexpr std::int64_t maxFileBytes = std::int64_t{64} << 20;
    static constexpr std::uint64_t maxSamples = std::uint64_t{1} << 24;
    // Sounds up to this many samples (three seconds of 44.1 kHz stereo; every default file) are decoded
    // in the frame that asks for them, which takes a few milliseconds at most; longer ones on a worker.
    static constexpr std::uint64_t frameSamples = std::uint64_t{1} << 18;

private:
    // What a load needs and what it gives. The worker owns it while it runs; the frame thread reads the
    // results only after `done` is seen set and the worker joined.
    struct Load {
        std::unique_ptr<platform::File> file;
        std::unique_ptr<platform::SampleDecoder> decoder;
        std::int64_t dataOffset = 0;
        std::uint32_t dataBytes = 0;
        bool xwma = false;
        std::vector<std::uint32_t> seekTable;
        // A compressed file's decoder, which reads the file itself (then `file` and `decoder` are null).
        std::unique_ptr<platform::StreamDecoder> stream;
        // Results.
        std::shared_ptr<platform::PcmBuffer> samples;
        std::wstring failure;  // empty for none
        std::atomic<bool> done{false};
        // Set by the frame thread when the load is no longer wanted: the worker skips the decoding.
        std::atomic<bool> cancelled{false};
        void run();
    };

    bool fail(iSound* sound, const wchar_t* message);
    // The load of an Ogg, MP3 or FLAC file, from its opening to its voice (as setup).
    bool setupCompressed(iSound* sound, std::unique_ptr<platform::File> file, platform::SoundContainer container,
                         bool global, bool continuous);
    // Runs the load here or on the worker, as its length asks; setup's result.
    bool startLoad(iSound* sound, std::shared_ptr<Load> load, std::uint64_t samples, bool global, bool continuous);
    // Takes the decoded samples of a finished load: a voice for them, and the emitter for a positional
    // sound; false (reported) on a failure.
    bool finish(iSound* sound, Load& load);
    // Ends a load under way, waiting for its worker (for the rest of its decoding at most: only when a
    // sound changes its file or goes while it loads).
    void abandonLoad();
    // A new voice playing the decoded sound from its start; false (reported) when there is none.
    bool makeVoice(iSound* sound);

    std::unique_ptr<platform::SourceVoice> sourceVoice;
    // The file's sound, decoded; each voice plays these samples, shared, never copied.
    std::shared_ptr<const platform::PcmBuffer> decoded;
    platform::AudioBuffer buffer{};
    bool xwma = false;
    bool positional = false;
    // A load on the worker, its thread, and whether the sound starts when it is ready.
    std::shared_ptr<Load> pending;
    std::thread worker;
    bool playWhenReady = false;
    // The last failure reported: the same one is not reported again until the file changes (release)
    // or a load succeeds.
    std::wstring reported;
    platform::SoundEmitter emitter{};
    platform::SoundDsp dsp{};
    platform::SoundCone cone{};
    float matrix[platform::maxMatrixLevels] = {};
};
