/*
 * Mixes the running voices into one block of 16-bit samples, resampling each as it goes. A voice
 * is added, given samples and a region checked by playRegionOf through submit, and set running.
 * render copies the state of the playable voices into jobs under the lock, mixes them without it,
 * then locks again to store how far each got. Control calls therefore wait only for those short
 * sections, and a change made while mixing is heard from the next render. The job list and the
 * accumulator are used outside the lock, so only one thread may be in render at a time.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Turns begin and length pairs into half-open ranges. With 1000 frames, playBegin 100 and length 0
// give 100..1000, and loopBegin 200 with length 300 gives 200..500. The sums are 64-bit so that a
// huge length cannot wrap round and pass the checks. On false the region may already be partly
// written and must not be used.
bool playRegionOf(const AudioBuffer& buffer, std::size_t frames, PlayRegion& region) {
    const std::uint64_t total = frames;
    const std::uint64_t playBegin = buffer.playBegin;
    const std::uint64_t playEnd = buffer.playLength ? playBegin + buffer.playLength : total;
    if (playBegin >= playEnd || playEnd > total) return false;
    region = {};
    region.playBegin = static_cast<std::uint32_t>(playBegin);
    region.playEnd = static_cast<std::uint32_t>(playEnd);
    // Loop bounds without a loop count are refused rather than ignored.
    if (buffer.loopCount == 0) return buffer.loopBegin == 0 && buffer.loopLength == 0;
    if (buffer.loopCount > maxLoopCount && buffer.loopCount != loopInfinite) return false;
    const std::uint64_t loopBegin = buffer.loopBegin;
    const std::uint64_t loopEnd = buffer.loopLength ? loopBegin + buffer.loopLength : playEnd;
    // The loop must be non-empty and lie inside the play region; mixVoice subtracts its length to
    // wrap and relies on that to finish.
    if (loopBegin < playBegin || loopBegin >= loopEnd || loopEnd > playEnd) return false;
    region.loopBegin = static_cast<std::uint32_t>(loopBegin);
    region.loopEnd = static_cast<std::uint32_t>(loopEnd);
    region.loopCount = buffer.loopCount;
    return true;
}

namespace {

// What a voice plays through before any matrix is set: channels to their own outputs; mono to the
// first two outputs at equal power; more sources than outputs folded onto them.
void defaultMatrix(int sources, int outputs, float* matrix) {
    std::fill(matrix, matrix + sources * outputs, 0.0f);
    if (sources == 1 && outputs >= 2) {
        matrix[0] = matrix[1] = 0.70710678f;
        return;
    }
    for (int s = 0; s < sources; ++s) {
        int d = s % outputs;
        // Six sources on two outputs: 0, 2 and 4 go to the first, 1, 3 and 5 to the second, each
        // at 2/6, so three full-scale sources add up to 1. With fewer sources than outputs the
        // remaining outputs stay silent.
        matrix[d * sources + s] = sources > outputs ? static_cast<float>(outputs) / static_cast<float>(sources) : 1.0f;
    }
}

}  // namespace

Mixer::Mixer(int channels, int sampleRate) : outputChannels(channels), outputRate(sampleRate) {}

// Ids count up, so a job still being mixed for a removed voice finds no entry when render stores
// its result.
Mixer::VoiceId Mixer::addVoice(int sourceChannels, float maxRatio) {
    std::lock_guard guard(lock);
    VoiceId id = nextId++;
    Voice& voice = voices[id];
    voice.sourceChannels = sourceChannels;
    voice.maxRatio = maxRatio;
    defaultMatrix(sourceChannels, outputChannels, voice.matrix);
    return id;
}

void Mixer::removeVoice(VoiceId id) {
    // Declared before the guard because locals are destroyed in reverse order; below it, the
    // samples could be freed with the lock held.
    std::shared_ptr<const PcmBuffer> last;  // freed after the lock is let go
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end()) return;
    last = std::move(found->second.samples);
    voices.erase(found);
}

// Refuses while a buffer is still playing; one that has ended is replaced. The region is taken as
// already checked. Whether the voice runs and its played total carry over from buffer to buffer.
bool Mixer::submit(VoiceId id, std::shared_ptr<const PcmBuffer> samples, const PlayRegion& region) {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end()) return false;
    Voice& voice = found->second;
    if (voice.samples && !voice.ended) return false;
    // The old buffer leaves through the parameter, which outlives the guard, so it too is released
    // outside the lock.
    voice.samples.swap(samples);
    voice.region = region;
    voice.position = region.playBegin;
    voice.loopsDone = 0;
    voice.ended = false;
    // render compares this number before storing progress, so a result for an earlier buffer
    // cannot overwrite the new start position.
    ++voice.generation;
    return true;
}

// Only the flag changes; the position stays, which is how a stopped voice resumes where it was.
void Mixer::setRunning(VoiceId id, bool running) {
    std::lock_guard guard(lock);
    if (auto found = voices.find(id); found != voices.end()) found->second.running = running;
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard guard(lock);
    if (auto found = voices.find(id); found != voices.end()) found->second.volume = std::isfinite(volume) ? volume : 0;
}

// The lower bound also keeps the step in render above zero, which mixVoice divides by.
void Mixer::setRatio(VoiceId id, float ratio) {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end()) return;
    if (!(ratio >= minFrequencyRatio)) ratio = minFrequencyRatio;  // NaN too
    found->second.ratio = std::min(ratio, found->second.maxRatio);
}

// Reads one level for each pair of source and output channel; the caller must have checked the
// counts. Levels that are not finite become 0.
void Mixer::setMatrix(VoiceId id, const float* levels) {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end()) return;
    Voice& voice = found->second;
    int n = voice.sourceChannels * outputChannels;
    for (int i = 0; i < n; ++i) voice.matrix[i] = std::isfinite(levels[i]) ? levels[i] : 0;
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end()) return {};
    const Voice& voice = found->second;
    // Samples stay attached after they have played out, so `ended` has to be tested as well to
    // report an empty queue.
    return {voice.running, voice.samples && !voice.ended ? 1 : 0, static_cast<std::uint64_t>(voice.played)};
}

float Mixer::volume(VoiceId id) const {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    return found == voices.end() ? 0 : found->second.volume;
}

float Mixer::ratio(VoiceId id) const {
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    return found == voices.end() ? 0 : found->second.ratio;
}

int Mixer::voiceCount() const {
    std::lock_guard guard(lock);
    return static_cast<int>(voices.size());
}

void Mixer::render(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    jobs.clear();
    {
        std::lock_guard guard(lock);
        for (auto& [id, voice] : voices) {
            if (!voice.running || !voice.samples || voice.ended) continue;
            Job& job = jobs.emplace_back();
            job.id = id;
            job.generation = voice.generation;
            // Sharing ownership keeps the samples alive while they are mixed, even if the voice is
            // removed meanwhile.
            job.samples = voice.samples;
            job.region = voice.region;
            int n = voice.sourceChannels * outputChannels;
            for (int i = 0; i < n; ++i) job.gains[i] = voice.matrix[i] * voice.volume;
            // Source frames to advance per output frame: a 22050 Hz sound on a 44100 Hz output at
            // ratio 1 steps by 0.5.
            job.step = static_cast<double>(voice.ratio) * job.samples->sampleRate / outputRate;
            job.position = voice.position;
            job.loopsDone = voice.loopsDone;
            job.ended = false;
            job.consumed = 0;
        }
    }

    accumulator.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(outputChannels), 0.0f);
    for (Job& job : jobs) mixVoice(job, accumulator.data(), frames);

    {
        std::lock_guard guard(lock);
        for (Job& job : jobs) {
            auto found = voices.find(job.id);
            // The voice may have gone while the lock was free; its progress is then dropped.
            if (found == voices.end() || found->second.generation != job.generation) continue;
            Voice& voice = found->second;
            voice.position = job.position;
            voice.loopsDone = job.loopsDone;
            voice.ended = job.ended;
            voice.played += job.consumed;
        }
    }
    // Buffers of voices removed meanwhile are let go here, outside the lock.
    jobs.clear();

    for (std::size_t i = 0; i < accumulator.size(); ++i) {
        float v = accumulator[i];
        // Clamping comes after all voices are summed, so loud voices can still cancel each other.
        // A sum of 1.5 becomes 32767 and -1.5 becomes -32767.
        v = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v == v ? v : 0.0f;  // a NaN from damaged data is silence
        out[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
    }
}

namespace {

// Frames well inside a region, where the next sample is always the following one: interpolate and
// spread with no boundary checks. S and O are the source and output channel counts (0: given at run
// time), so the usual mono and stereo cases compile to straight code.
template <int S, int O>
double mixRun(const float* samples, int sources, int outputs, const float* gains, double position, double step,
              int n, float* to) {
    // A nonzero template argument replaces the run-time count, letting the compiler unroll the
    // inner loops.
    const int s = S ? S : sources;
    const int o = O ? O : outputs;
    float value[maxChannels];
    for (int k = 0; k < n; ++k) {
        // Positions are not negative, so the cast rounds down. Position 2.25 reads frames 2 and 3
        // with t = 0.25; values 0.4 and 0.8 there give 0.5.
        auto i = static_cast<std::size_t>(position);
        float t = static_cast<float>(position - static_cast<double>(i));
        const float* a = samples + i * s;
        const float* b = a + s;
        for (int c = 0; c < s; ++c) value[c] = a[c] + (b[c] - a[c]) * t;
        for (int d = 0; d < o; ++d) {
            float sum = 0;
            for (int c = 0; c < s; ++c) sum += gains[d * s + c] * value[c];
            to[d] += sum;
        }
        to += o;
        position += step;
    }
    return position;
}

using Run = double (*)(const float*, int, int, const float*, double, double, int, float*);

// Any pairing without its own instance, such as mono to six outputs, takes the general one with
// run-time counts.
Run runFor(int sources, int outputs) {
    if (outputs == 2) {
        if (sources == 1) return mixRun<1, 2>;
        if (sources == 2) return mixRun<2, 2>;
    }
    if (outputs == 1 && sources == 1) return mixRun<1, 1>;
    return mixRun<0, 0>;
}

}  // namespace

// Adds one voice to the mix, alternating between fast runs and single frames handled with care at
// the region's edges. It runs without the lock, so it changes only the job and the mix.
void Mixer::mixVoice(Job& job, float* mix, int frames) const {
    const PcmBuffer& pcm = *job.samples;
    const int sources = pcm.channels;
    const int outputs = outputChannels;
    const float* samples = pcm.samples.data();
    const PlayRegion& r = job.region;
    // The count is of repeats: playing 0..10 with loop 4..8 and count 2 gives 0-7, 4-7, 4-7, then
    // 8-9.
    auto loopsLeft = [&] { return r.loopCount == loopInfinite || job.loopsDone < r.loopCount; };

    const Run run = runFor(sources, outputs);
    double position = job.position;
    double advanced = 0;
    float value[maxChannels];
    for (int f = 0; f < frames; ++f) {
        bool looping = loopsLeft();
        std::uint32_t end = looping ? r.loopEnd : r.playEnd;
        // Every frame whose next sample is still inside the region, bar one for rounding, in one run.
        double room = static_cast<double>(end) - 1 - position;
        if (room > job.step) {
            // With end 100, position 90.5 and step 2, room is 8.5 and n is ceil(4.25) - 1 = 4:
            // frames 90.5 to 96.5. The one at 98.5 is left to the careful path. The minimum is
            // taken as a double so that a huge quotient never reaches the int cast.
            int n = static_cast<int>(std::min<double>(frames - f, std::ceil(room / job.step) - 1));
            if (n > 0) {
                double next = run(samples, sources, outputs, job.gains, position, job.step, n,
                                  mix + static_cast<std::size_t>(f) * outputs);
                advanced += next - position;
                position = next;
                f += n;
                if (f >= frames) break;
            }
        }
        auto i = static_cast<std::uint32_t>(position);
        float t = static_cast<float>(position - i);
        const float* a = samples + static_cast<std::size_t>(i) * sources;
        // The sample after the last of a loop is the loop's first, so the seam has no step in it.
        std::uint32_t j = i + 1 < end ? i + 1 : (looping ? r.loopBegin : end);
        if (j < end || looping) {
            const float* b = samples + static_cast<std::size_t>(j) * sources;
            for (int c = 0; c < sources; ++c) value[c] = a[c] + (b[c] - a[c]) * t;
        } else {
            // Past the last sample there is nothing to read, so the sound fades towards zero: 0.8
            // at t = 0.25 gives 0.6.
            for (int c = 0; c < sources; ++c) value[c] = a[c] * (1 - t);
        }
        float* to = mix + static_cast<std::size_t>(f) * outputs;
        for (int d = 0; d < outputs; ++d) {
            const float* g = job.gains + d * sources;
            float sum = 0;
            for (int c = 0; c < sources; ++c) sum += g[c] * value[c];
            to[d] += sum;
        }

        position += job.step;
        // Kept apart from the position, which jumps back at each loop, so that the played total
        // keeps growing.
        advanced += job.step;
        // One step can cross a short loop several times. With loop 4..8, count 2 and play end 10,
        // position 17.5 goes to 13.5, then 9.5; the loops are then used up, the end becomes 10 and
        // playing goes on from 9.5.
        while (position >= end) {
            if (!looping) {
                job.ended = true;
                break;
            }
            position -= r.loopEnd - r.loopBegin;
            if (r.loopCount != loopInfinite) ++job.loopsDone;
            looping = loopsLeft();
            end = looping ? r.loopEnd : r.playEnd;
        }
        if (job.ended) break;
    }
    job.position = position;
    job.consumed = advanced;
}

}  // namespace platform
