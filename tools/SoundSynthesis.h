#pragma once
// The synthesis of the five default sounds: each a deterministic function of nothing, so the sound
// generator codes it and the tests can hold a decoded file against what was meant.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

namespace synthesis {

constexpr double pi = std::numbers::pi;
constexpr int RATE = 22050;

// A small deterministic noise source, so the files come out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    double next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// A two-pole band-pass resonator (constant peak gain).
class BandPass {
public:
    BandPass(double centre, double q) { tune(centre, q); }
    void tune(double centre, double q) {
        double w = 2 * pi * centre / RATE, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

inline int frames(double seconds) { return static_cast<int>(seconds * RATE); }

// Scales so the loudest sample sits at `peak`.
inline void normalise(std::vector<float>& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v = static_cast<float>(v * peak / top);
}

// Short raised fades at both ends, so no file starts or stops with a click.
inline void fadeEnds(std::vector<float>& s, int channels, double seconds) {
    int n = static_cast<int>(s.size()) / channels, fade = std::min(frames(seconds), n / 2);
    for (int i = 0; i < fade; ++i) {
        float g = static_cast<float>(0.5 - 0.5 * std::cos(pi * i / fade));
        for (int c = 0; c < channels; ++c) {
            s[i * channels + c] *= g;
            s[(n - 1 - i) * channels + c] *= g;
        }
    }
}

// Crickets: trains of short tone pulses near 4.5 kHz from three insects with their own pitch and rate,
// over a faint night hiss. Every train repeats a whole number of times in the file, so it loops.
inline std::vector<float> crickets() {
    const double length = 4.0;
    std::vector<float> s(frames(length));
    struct Cricket {
        double pitch, period, offset, gain;
        int pulses;
    };
    const Cricket band[] = {{4400, 0.5, 0.00, 1.0, 4}, {4750, 0.8, 0.23, 0.7, 3}, {4150, 0.4, 0.11, 0.5, 2}};
    Noise noise(7);
    BandPass hiss(3000, 0.7);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        double t = static_cast<double>(i) / RATE, v = 0;
        for (const Cricket& c : band) {
            double inTrain = std::fmod(t - c.offset + 10 * c.period, c.period);
            double pulse = 0.032, on = 0.018;
            int k = static_cast<int>(inTrain / pulse);
            double inPulse = inTrain - k * pulse;
            if (k < c.pulses && inPulse < on) {
                double env = std::sin(pi * inPulse / on);
                v += c.gain * env * env * std::sin(2 * pi * c.pitch * t + 0.3 * std::sin(2 * pi * 60 * t));
            }
        }
        v += 0.012 * hiss(noise.next());
        s[i] = static_cast<float>(v);
    }
    normalise(s, 0.8);
    return s;
}

// Gong: inharmonic partials of a struck plate, the higher ones dying sooner, with a little beating and
// a noisy strike at the start.
inline std::vector<float> gong() {
    std::vector<float> s(frames(4.0));
    const double base = 98;
    // Low partials carry the body; the high ones, close together, give the shimmer that fades first.
    const double ratio[] = {1.0, 1.47, 2.09, 2.56, 3.14, 3.91, 4.72, 5.63, 6.71, 9.83, 10.21, 13.9, 17.3, 21.6};
    const double gain[] = {1.0, 0.8, 0.7, 0.55, 0.5, 0.35, 0.3, 0.2, 0.15, 0.12, 0.12, 0.08, 0.06, 0.04};
    constexpr int partials = static_cast<int>(std::size(ratio));
    Noise noise(11);
    BandPass strike(900, 1.2);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        double t = static_cast<double>(i) / RATE, v = 0;
        for (int p = 0; p < partials; ++p) {
            double f = base * ratio[p];
            double decay = std::exp(-t * (0.6 + 0.3 * p));
            double beat = 1 + 0.15 * std::sin(2 * pi * (0.7 + 0.3 * p) * t);
            double swell = 1 - std::exp(-t * (40.0 / (1 + p)));  // low partials bloom a moment later
            v += gain[p] * decay * beat * swell * std::sin(2 * pi * f * t + p);
        }
        v += 0.6 * std::exp(-t * 60) * strike(noise.next());
        s[i] = static_cast<float>(v);
    }
    fadeEnds(s, 1, 0.005);
    normalise(s, 0.85);
    return s;
}

// Goat: two bleats of a buzzing voice with a fast, wide vibrato, shaped by the formants of an "eh".
inline std::vector<float> goat() {
    std::vector<float> s(frames(3.0));
    const double formant[] = {650, 1750, 2700}, q[] = {5, 8, 10}, level[] = {1.0, 0.6, 0.3};
    BandPass filters[] = {{formant[0], q[0]}, {formant[1], q[1]}, {formant[2], q[2]}};
    Noise noise(5);
    const double starts[] = {0.1, 1.55}, lengths[] = {1.2, 1.1};
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        double t = static_cast<double>(i) / RATE, env = 0, pitch = 0;
        for (int b = 0; b < 2; ++b) {
            double u = (t - starts[b]) / lengths[b];
            if (u <= 0 || u >= 1) continue;
            env = std::pow(std::sin(pi * u), 0.6) * (1 - 0.3 * u);
            pitch = (520 - 80 * u) * (1 + 0.09 * std::sin(2 * pi * 7.5 * (t - starts[b])));
            env *= 1 + 0.35 * std::sin(2 * pi * 7.5 * (t - starts[b]));
        }
        phase += pitch / RATE;
        phase -= std::floor(phase);
        double buzz = env > 0 ? (2 * phase - 1) + 0.15 * noise.next() : 0;
        double v = 0;
        for (int f = 0; f < 3; ++f) v += level[f] * filters[f](buzz);
        s[i] = static_cast<float>(v * env);
    }
    normalise(s, 0.8);
    return s;
}

// Street accordion: chords of paired reeds (each note twice, a few cents apart, as a musette register)
// over a bass, breathing with the bellows; stereo, the two reed banks slightly apart.
inline std::vector<float> accordion() {
    const double length = 4.0;
    const int n = frames(length);
    std::vector<float> s(2 * static_cast<std::size_t>(n));
    // C, F, G7, C: bass and chord notes in Hz, one bar each.
    const double chords[4][4] = {{130.81, 261.63, 329.63, 392.00},
                                 {174.61, 261.63, 349.23, 440.00},
                                 {196.00, 246.94, 349.23, 392.00},
                                 {130.81, 261.63, 329.63, 392.00}};
    std::vector<double> phases(32, 0.0);
    BandPass body[] = {{1200, 0.8}, {1200, 0.8}};
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        int bar = std::min(3, static_cast<int>(t / (length / 4)));
        double inBar = t - bar * (length / 4);
        double bellows = 0.55 + 0.45 * std::sin(pi * inBar / (length / 4));
        double attack = std::min(1.0, inBar / 0.03);
        for (int side = 0; side < 2; ++side) {
            double v = 0;
            for (int note = 0; note < 4; ++note) {
                double cents = side ? 9 : -7;
                double f = chords[bar][note] * std::pow(2.0, cents / 1200);
                double& p = phases[side * 16 + note];
                p += f / RATE;
                p -= std::floor(p);
                // A reed: a narrow pulse, rich in odd and even harmonics, softened.
                double reed = (p < 0.3 ? 1.0 : -0.43) + 0.5 * std::sin(2 * pi * p);
                v += (note == 0 ? 0.8 : 0.5) * reed;
            }
            s[2 * i + side] = static_cast<float>(body[side](v) * 0.6 + v * 0.15) * static_cast<float>(bellows * attack);
        }
    }
    fadeEnds(s, 2, 0.02);
    normalise(s, 0.8);
    return s;
}

// Election campaign: a crowd's murmur (noise through shifting vowel formants, many voices) and a man
// through a megaphone calling out: a pulse voice with its pitch contour and vowel sequence, narrowed to
// the megaphone's band and driven into its horn's distortion.
inline std::vector<float> campaign() {
    std::vector<float> s(frames(4.0));
    Noise noise(23);
    const int voices = 6;
    std::vector<BandPass> murmur;
    for (int v = 0; v < voices; ++v) murmur.emplace_back(500 + 150 * v, 4);
    const double vowels[5][2] = {{750, 1200}, {400, 2100}, {300, 800}, {600, 1700}, {350, 2300}};
    BandPass f1(750, 6), f2(1200, 8), hornLow(1400, 0.9), hornHigh(2200, 1.5);
    double phase = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        double t = static_cast<double>(i) / RATE;
        double crowd = 0;
        for (int v = 0; v < voices; ++v) {
            if (i % 256 == 0) murmur[v].tune(400 + 300 * (1 + std::sin(t * (1.3 + v) + v)), 4);
            double syllables = 0.5 + 0.5 * std::sin(2 * pi * (2.5 + 0.4 * v) * t + v);
            crowd += syllables * murmur[v](noise.next());
        }
        // The caller: syllables of about 0.2 s in phrases, with pauses.
        double phraseTime = std::fmod(t, 2.0);
        double speaking = phraseTime > 0.2 && phraseTime < 1.6 ? 1.0 : 0.0;
        int syllable = static_cast<int>(t / 0.2) % 5;
        double inSyllable = std::fmod(t, 0.2) / 0.2;
        if (i % 128 == 0) {
            f1.tune(vowels[syllable][0], 6);
            f2.tune(vowels[syllable][1], 8);
        }
        double pitch = 150 + 40 * std::sin(2 * pi * 0.7 * t) + 25 * (1 - inSyllable);
        phase += pitch / RATE;
        phase -= std::floor(phase);
        double pulse = phase < 0.08 ? 1.0 : 0.0;
        double env = speaking * std::sin(pi * inSyllable);
        double voice = env * (f1(pulse) + 0.7 * f2(pulse) + 0.05 * noise.next());
        double horn = hornHigh(hornLow(voice * 6));
        horn = std::tanh(3 * horn);
        s[i] = static_cast<float>(0.35 * crowd + 0.6 * horn);
    }
    fadeEnds(s, 1, 0.02);
    normalise(s, 0.8);
    return s;
}

}  // namespace synthesis
