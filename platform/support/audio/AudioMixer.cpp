#include "platform/support/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/support/audio/AudioMixerKernel.h"

namespace platform {

bool playRegionOf(const AudioBuffer& buffer, std::size_t frames, PlayRegion& region) {
    const std::uint64_t total = frames;
    const std::uint64_t playBegin = buffer.playBegin;
    const std::uint64_t playEnd = buffer.playLength ? playBegin + buffer.playLength : total;
    if (playBegin >= playEnd || playEnd > total) return false;
    region = {};
    region.playBegin = static_cast<std::uint32_t>(playBegin);
    region.playEnd = static_cast<std::uint32_t>(playEnd);
    if (buffer.loopCount == 0) return buffer.loopBegin == 0 && buffer.loopLength == 0;
    if (buffer.loopCount > maxLoopCount && buffer.loopCount != loopInfinite) return false;
    const std::uint64_t loopBegin = buffer.loopBegin;
    const std::uint64_t loopEnd = buffer.loopLength ? loopBegin + buffer.loopLength : playEnd;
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
        matrix[d * sources + s] = sources > outputs ? static_cast<float>(outputs) / static_cast<float>(sources) : 1.0f;
    }
}

}  // namespace

Mixer::Mixer(int channels, int sampleRate)
    : outputChannels(channels), outputRate(sampleRate),
      rampFrames(std::max(1, sampleRate * RAMP_MILLISECONDS / 1000)) {}

Mixer::Voice* Mixer::find(VoiceId id) {
    auto found = voices.find(id);
    return found == voices.end() || found->second.removed ? nullptr : &found->second;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    auto found = voices.find(id);
    return found == voices.end() || found->second.removed ? nullptr : &found->second;
}

Mixer::VoiceId Mixer::addVoice(int sourceChannels, float maxRatio) {
    std::lock_guard guard(lock);
    VoiceId id = nextId++;
    Voice& voice = voices[id];
    voice.sourceChannels = sourceChannels;
    voice.maxRatio = maxRatio;
    defaultMatrix(sourceChannels, outputChannels, voice.matrix);
    return id;
}

namespace {

bool silentRamp(const float* gains, const float* target, int n, int framesLeft) {
    if (framesLeft > 0) return false;
    for (int i = 0; i < n; ++i)
        if (gains[i] != 0 || target[i] != 0) return false;
    return true;
}

}  // namespace

void Mixer::removeVoice(VoiceId id) {
    std::shared_ptr<const PcmBuffer> last;  // freed after the lock is let go
    std::lock_guard guard(lock);
    auto found = voices.find(id);
    if (found == voices.end() || found->second.removed) return;
    Voice& voice = found->second;
    const int n = voice.sourceChannels * outputChannels;
    const bool quiet = !voice.running && silentRamp(voice.ramp.gains, voice.ramp.target, n, voice.ramp.framesLeft);
    if (voice.samples && !voice.ended && !quiet) {
        // Render lets it go once it has faded out.
        voice.running = false;
        voice.removed = true;
        return;
    }
    last = std::move(voice.samples);
    voices.erase(found);
}

bool Mixer::submit(VoiceId id, std::shared_ptr<const PcmBuffer> samples, const PlayRegion& region) {
    std::lock_guard guard(lock);
    Voice* voice = find(id);
    if (!voice) return false;
    if (voice->samples && !voice->ended) return false;
    voice->samples.swap(samples);
    voice->region = region;
    voice->position = region.playBegin;
    voice->loopsDone = 0;
    voice->wrapped = false;
    voice->ended = false;
    // A new buffer always fades in from silence.
    voice->ramp = Ramp{};
    ++voice->generation;
    return true;
}

void Mixer::setRunning(VoiceId id, bool running) {
    std::lock_guard guard(lock);
    if (Voice* voice = find(id)) voice->running = running;
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard guard(lock);
    if (Voice* voice = find(id)) voice->volume = std::isfinite(volume) ? volume : 0;
}

void Mixer::setRatio(VoiceId id, float ratio) {
    std::lock_guard guard(lock);
    Voice* voice = find(id);
    if (!voice) return;
    if (!(ratio >= minFrequencyRatio)) ratio = minFrequencyRatio;  // NaN too
    voice->ratio = std::min(ratio, voice->maxRatio);
}

void Mixer::setMatrix(VoiceId id, const float* levels) {
    std::lock_guard guard(lock);
    Voice* voice = find(id);
    if (!voice) return;
    int n = voice->sourceChannels * outputChannels;
    for (int i = 0; i < n; ++i) voice->matrix[i] = std::isfinite(levels[i]) ? levels[i] : 0;
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* voice = find(id);
    if (!voice) return {};
    return {voice->running, voice->samples && !voice->ended ? 1 : 0, static_cast<std::uint64_t>(voice->played)};
}

float Mixer::volume(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* voice = find(id);
    return voice ? voice->volume : 0;
}

float Mixer::ratio(VoiceId id) const {
    std::lock_guard guard(lock);
    const Voice* voice = find(id);
    return voice ? voice->ratio : 0;
}

int Mixer::voiceCount() const {
    std::lock_guard guard(lock);
    int n = 0;
    for (const auto& entry : voices) n += !entry.second.removed;
    return n;
}

bool Mixer::aim(Voice& voice) const {
    const int n = voice.sourceChannels * outputChannels;
    Ramp& ramp = voice.ramp;
    float target[MAX_GAINS];
    for (int i = 0; i < n; ++i) target[i] = voice.running ? voice.matrix[i] * voice.volume : 0.0f;
    if (!std::equal(target, target + n, ramp.target)) {
        std::copy(target, target + n, ramp.target);
        ramp.framesLeft = std::equal(target, target + n, ramp.gains) ? 0 : rampFrames;
        for (int i = 0; i < n; ++i) ramp.step[i] = (target[i] - ramp.gains[i]) / static_cast<float>(rampFrames);
    }
    return voice.running || !silentRamp(ramp.gains, ramp.target, n, ramp.framesLeft);
}

void Mixer::render(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    jobs.clear();
    std::vector<std::shared_ptr<const PcmBuffer>> gone;
    {
        std::lock_guard guard(lock);
        for (auto next = voices.begin(); next != voices.end();) {
            auto entry = next++;
            const VoiceId id = entry->first;
            Voice& voice = entry->second;
            const bool sounding = voice.samples && !voice.ended && aim(voice);
            if (voice.removed && !sounding) {
                // A removed voice that has nothing more to fade.
                gone.push_back(std::move(voice.samples));
                voices.erase(entry);
                continue;
            }
            if (!sounding) continue;
            Job& job = jobs.emplace_back();
            job.id = id;
            job.generation = voice.generation;
            job.samples = voice.samples;
            job.region = voice.region;
            job.ramp = voice.ramp;
            job.gains = voice.sourceChannels * outputChannels;
            job.fadingOut = !voice.running;
            job.step = static_cast<double>(voice.ratio) * job.samples->sampleRate / outputRate;
            job.position = voice.position;
            job.loopsDone = voice.loopsDone;
            job.wrapped = voice.wrapped;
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
            if (found == voices.end() || found->second.generation != job.generation) continue;
            Voice& voice = found->second;
            voice.position = job.position;
            voice.loopsDone = job.loopsDone;
            voice.wrapped = job.wrapped;
            voice.ended = job.ended;
            voice.played += job.consumed;
            std::copy(job.ramp.gains, job.ramp.gains + job.gains, voice.ramp.gains);
            voice.ramp.framesLeft = job.ramp.framesLeft;
            if (voice.removed && (voice.ended || silentRamp(voice.ramp.gains, voice.ramp.target, job.gains, voice.ramp.framesLeft))) {
                gone.push_back(std::move(voice.samples));
                voices.erase(found);
            }
        }
    }
    // Buffers of voices removed meanwhile are let go here, outside the lock.
    jobs.clear();
    gone.clear();

    for (std::size_t i = 0; i < accumulator.size(); ++i) {
        float v = accumulator[i];
        v = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v == v ? v : 0.0f;  // a NaN from damaged data is silence
        out[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
    }
}

namespace {

// Four floats in one register. Sums of products are kept in four (or two frames of two) lanes, because
// the compiler may not reorder a float sum on its own to vectorise it.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes loadLanes(const float* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// One output frame from source frames starting at `from` (the first the read weighs) by `weights`.
// Copying (a step of exactly 1 landing on whole frames) takes frame `from` as it is.
template <int S, bool COPY>
inline void readFrame(const float* from, int sources, const float* weights, int taps, float* value) {
    const int s = S ? S : sources;
    if (COPY) {
        for (int c = 0; c < s; ++c) value[c] = from[c];
        return;
    }
    if (S == 1 && taps % 4 == 0) {
        Lanes sum = {0, 0, 0, 0};
        for (int k = 0; k < taps; k += 4) sum += loadLanes(weights + k) * loadLanes(from + k);
        value[0] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
        return;
    }
    if (S == 2 && taps % 2 == 0) {
        Lanes sum = {0, 0, 0, 0};  // left, right of even taps; left, right of odd taps
        for (int k = 0; k < taps; k += 2) {
            const Lanes w = {weights[k], weights[k], weights[k + 1], weights[k + 1]};
            sum += w * loadLanes(from + 2 * k);
        }
        value[0] = sum[0] + sum[2];
        value[1] = sum[1] + sum[3];
        return;
    }
    for (int c = 0; c < s; ++c) value[c] = 0;
    for (int k = 0; k < taps; ++k)
        for (int c = 0; c < s; ++c) value[c] += weights[k] * from[k * s + c];
}

template <int S, int O, bool RAMP>
inline void spread(const float* value, int sources, int outputs, float* gains, const float* steps, float* to) {
    const int s = S ? S : sources;
    const int o = O ? O : outputs;
    if (RAMP)
        for (int i = 0; i < s * o; ++i) gains[i] += steps[i];
    for (int d = 0; d < o; ++d) {
        float sum = 0;
        for (int c = 0; c < s; ++c) sum += gains[d * s + c] * value[c];
        to[d] += sum;
    }
}

// Where the reads of a run find their source frames and how they weigh them.
struct Reader {
    const float* samples;
    int sources, outputs;
    double step;
    int before;  // frames weighed before the one at or below the read
    int taps;
    const ResamplingKernel* kernel;
};

// A read at a step up to 1 with the kernel's rows straight from its table: sum of base x frames plus
// the fraction times sum of slope x frames, four lanes at a time.
template <int S>
inline void readFromRows(const float* from, const float* rows, float f, float* value) {
    constexpr int width = 2 * ResamplingKernel::HALF_TAPS * S;
    const float* slope = rows + width;
    Lanes base = {0, 0, 0, 0}, rise = {0, 0, 0, 0};
    for (int k = 0; k < width; k += 4) {
        const Lanes x = loadLanes(from + k);
        base += loadLanes(rows + k) * x;
        rise += loadLanes(slope + k) * x;
    }
    const Lanes sum = base + rise * f;
    if (S == 1) {
        value[0] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    } else {
        value[0] = sum[0] + sum[2];
        value[1] = sum[1] + sum[3];
    }
}

// Frames well inside a region, where every frame a read weighs is in the buffer as it lies: no
// boundary checks. S and O are the source and output channel counts (0: given at run time), so the
// usual mono and stereo cases compile to straight code.
template <int S, int O, bool RAMP, bool COPY>
double mixRun(const Reader& r, float* gains, const float* steps, double position, int n, float* to) {
    const int s = S ? S : r.sources;
    const int o = O ? O : r.outputs;
    const bool fromRows = (S == 1 || S == 2) && !(r.step > 1);
    float value[maxChannels];
    float weights[ResamplingKernel::MAX_TAPS];
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(position);
        const float* from = r.samples + (i - static_cast<std::size_t>(r.before)) * static_cast<std::size_t>(s);
        const float t = static_cast<float>(position - static_cast<double>(i));
        if (COPY) {
            readFrame<S, true>(from, s, weights, r.taps, value);
        } else if (fromRows) {
            float f;
            const float* rows = r.kernel->rowsAt(t, S == 2, f);
            readFromRows<S == 2 ? 2 : 1>(from, rows, f, value);
        } else {
            r.kernel->weights(t, r.step, weights);
            readFrame<S, false>(from, s, weights, r.taps, value);
        }
        spread<S, O, RAMP>(value, s, o, gains, steps, to);
        to += o;
        position += r.step;
    }
    return position;
}

using Run = double (*)(const Reader&, float*, const float*, double, int, float*);

template <int S, int O>
Run pick(bool ramp, bool copy) {
    if (ramp) return copy ? mixRun<S, O, true, true> : mixRun<S, O, true, false>;
    return copy ? mixRun<S, O, false, true> : mixRun<S, O, false, false>;
}

Run runFor(int sources, int outputs, bool ramp, bool copy) {
    if (outputs == 2) {
        if (sources == 1) return pick<1, 2>(ramp, copy);
        if (sources == 2) return pick<2, 2>(ramp, copy);
    }
    if (outputs == 1 && sources == 1) return pick<1, 1>(ramp, copy);
    return pick<0, 0>(ramp, copy);
}

// The source frame at index j as the reader meets it, j counted along the buffer from where the read
// is: across the seam of a loop still to be taken, the loop's start; behind a seam already crossed,
// the loop's end; silence before the play region's start and after its end.
const float* frameAt(const PcmBuffer& pcm, const PlayRegion& r, bool looping, bool wrapped, std::int64_t j,
                     const float* silence) {
    const std::int64_t loopBegin = r.loopBegin, loopEnd = r.loopEnd;
    const std::int64_t length = loopEnd - loopBegin;
    if (looping && j >= loopEnd) j = loopBegin + (j - loopBegin) % length;
    if (wrapped && j < loopBegin && length > 0) j = loopBegin + ((j - loopBegin) % length + length) % length;
    if (j < r.playBegin || j >= r.playEnd) return silence;
    return pcm.samples.data() + j * pcm.channels;
}

}  // namespace

void Mixer::mixVoice(Job& job, float* mix, int frames) const {
    const PcmBuffer& pcm = *job.samples;
    const int sources = pcm.channels;
    const int outputs = outputChannels;
    const PlayRegion& r = job.region;
    auto loopsLeft = [&] { return r.loopCount == loopInfinite || job.loopsDone < r.loopCount; };

    double position = job.position;
    // A step of exactly 1 keeps the fraction the read started with: on whole frames nothing needs
    // filtering, and the frames pass as they are.
    const bool copy = job.step == 1.0 && position == std::floor(position);
    Reader reader{pcm.samples.data(), sources, outputs, job.step, 0, 1, &ResamplingKernel::instance()};
    if (!copy) {
        const int half = ResamplingKernel::halfWidth(job.step);
        reader.before = half - 1;
        reader.taps = 2 * half;
    }
    const int after = reader.taps - reader.before - 1;
    Ramp& ramp = job.ramp;
    const float silence[maxChannels] = {};
    float value[maxChannels];
    float weights[ResamplingKernel::MAX_TAPS];
    const float* gathered[ResamplingKernel::MAX_TAPS];
    float window[ResamplingKernel::MAX_TAPS * maxChannels];

    double advanced = 0;
    int f = 0;
    while (f < frames) {
        if (job.fadingOut && ramp.framesLeft == 0) break;  // faded out: the voice rests here
        const bool looping = loopsLeft();
        const std::int64_t end = looping ? r.loopEnd : r.playEnd;
        const std::int64_t first = job.wrapped ? r.loopBegin : r.playBegin;
        const bool ramping = ramp.framesLeft > 0;
        const auto i = static_cast<std::int64_t>(position);
        float* to = mix + static_cast<std::size_t>(f) * static_cast<std::size_t>(outputs);
        int n = 0;
        if (i - reader.before >= first) {
            // Frames whose reads all lie inside (floor(position) + after < end), bar one for rounding.
            const double room = std::ceil((static_cast<double>(end - after) - position) / job.step) - 1;
            n = static_cast<int>(std::clamp<double>(room, 0, frames - f));
            if (ramping) n = std::min(n, ramp.framesLeft);
        }
        if (n > 0) {
            const double next = runFor(sources, outputs, ramping, copy)(reader, ramp.gains, ramp.step, position, n, to);
            advanced += next - position;
            position = next;
        } else {
            // Near an edge: gather the frames the read weighs one by one.
            for (int k = 0; k < reader.taps; ++k)
                gathered[k] = frameAt(pcm, r, looping, job.wrapped, i - reader.before + k, silence);
            for (int k = 0; k < reader.taps; ++k)
                for (int c = 0; c < sources; ++c) window[k * sources + c] = gathered[k][c];
            if (copy) {
                readFrame<0, true>(window, sources, weights, reader.taps, value);
            } else {
                reader.kernel->weights(static_cast<float>(position - static_cast<double>(i)), job.step, weights);
                readFrame<0, false>(window, sources, weights, reader.taps, value);
            }
            if (ramping)
                spread<0, 0, true>(value, sources, outputs, ramp.gains, ramp.step, to);
            else
                spread<0, 0, false>(value, sources, outputs, ramp.gains, ramp.step, to);
            n = 1;
            position += job.step;
            advanced += job.step;
        }
        f += n;
        if (ramping) {
            ramp.framesLeft -= n;
            // The last frame of a ramp lands on its target exactly.
            if (ramp.framesLeft == 0) std::copy(ramp.target, ramp.target + job.gains, ramp.gains);
        }
        while (position >= static_cast<double>(loopsLeft() ? r.loopEnd : r.playEnd)) {
            if (!loopsLeft()) {
                job.ended = true;
                break;
            }
            position -= r.loopEnd - r.loopBegin;
            job.wrapped = true;
            if (r.loopCount != loopInfinite) ++job.loopsDone;
        }
        if (job.ended) break;
    }
    job.position = position;
    job.consumed = advanced;
}

}  // namespace platform
