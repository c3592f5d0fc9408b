// What the mixer's output sounds like around changes: no event (start, stop, resume, a volume or
// matrix change, a voice removed while it sounds) steps the output further than the signal itself
// does, and resampling leaves nothing audible beside the tone: no images, no folding, no seam.
#include <algorithm>
#include <cmath>

#include "AudioTesting.h"
#include "platform/support/audio/AudioMixerEngine.h"

namespace audiotest {
namespace {

constexpr double FULL_SCALE = 32768;
constexpr int RAMP = 48000 * platform::Mixer::RAMP_MILLISECONDS / 1000;

// The largest step from one sample to the next.
double largestStep(const std::vector<double>& s) {
    double largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

// What is left of `s` once the best sine at `hz` (and a constant) is taken out: its RMS relative to
// the sine's, in dB.
double residualDb(const std::vector<double>& s, double hz, int rate, double* largest = nullptr) {
    // Least squares over sin, cos and 1.
    double a[3][3] = {}, b[3] = {};
    auto basis = [&](std::size_t n, double* v) {
        const double w = 2 * pi * hz * static_cast<double>(n) / rate;
        v[0] = std::sin(w), v[1] = std::cos(w), v[2] = 1;
    };
    for (std::size_t n = 0; n < s.size(); ++n) {
        double v[3];
        basis(n, v);
        for (int i = 0; i < 3; ++i) {
            b[i] += v[i] * s[n];
            for (int j = 0; j < 3; ++j) a[i][j] += v[i] * v[j];
        }
    }
    // Gaussian elimination on the 3 x 3 system.
    for (int i = 0; i < 3; ++i)
        for (int k = i + 1; k < 3; ++k) {
            const double f = a[k][i] / a[i][i];
            for (int j = i; j < 3; ++j) a[k][j] -= f * a[i][j];
            b[k] -= f * b[i];
        }
    double x[3];
    for (int i = 2; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < 3; ++j) sum -= a[i][j] * x[j];
        x[i] = sum / a[i][i];
    }
    double rest = 0, worst = 0;
    for (std::size_t n = 0; n < s.size(); ++n) {
        double v[3];
        basis(n, v);
        const double e = s[n] - (x[0] * v[0] + x[1] * v[1] + x[2] * v[2]);
        rest += e * e;
        worst = std::max(worst, std::fabs(e));
    }
    if (largest) *largest = worst;
    const double tone = std::hypot(x[0], x[1]) / std::sqrt(2.0);
    return 20 * std::log10(std::sqrt(rest / static_cast<double>(s.size())) / tone);
}

// The level of `hz` in `s` by the Goertzel filter, relative to full scale, in dB.
double levelDb(const std::vector<double>& s, double hz, int rate) {
    const double w = 2 * pi * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double v : s) {
        const double next = v + c * s1 - s2;
        s2 = s1;
        s1 = next;
    }
    const double amplitude = 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(s.size());
    return 20 * std::log10(amplitude / FULL_SCALE + 1e-12);
}

class MixerQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::useNullAudio();
        engine = platform::createAudioEngine();
        master = engine->createMasteringVoice(0, 0);
        ASSERT_TRUE(master);
    }
    void TearDown() override { platform::useAudio(nullptr); }

public:
    // A started voice playing the mono samples, looping unless said otherwise.
    std::unique_ptr<platform::SourceVoice> voice(const std::vector<float>& samples, int rate = 48000,
                                                 std::uint32_t loopCount = platform::loopInfinite) {
        return startVoice(*engine, riff::pcmFormat(1, rate, 16), samples, bytes, loopCount);
    }
    std::vector<double> left(int frames) { return channel(platform::nullAudio().render(frames), 2, 0); }

protected:

    std::unique_ptr<platform::AudioEngine> engine;
    std::unique_ptr<platform::MasteringVoice> master;
    std::string bytes;  // submit copies what it needs
};

// Each event at eight points of a slow tone's cycle (a switch in one sample is caught at most of
// them): the output around it steps no more than the steady tone does, plus 0.05 of full scale.
TEST_F(MixerQualityTest, NoEventStepsTheOutput) {
    using Voice = std::unique_ptr<platform::SourceVoice>;
    struct Event {
        const char* name;
        void (*before)(Voice&, MixerQualityTest&);  // brings the voice to where the event happens
        void (*event)(Voice&, MixerQualityTest&);
    };
    auto nothing = [](Voice&, MixerQualityTest&) {};
    const float toRight[2] = {0.0f, 1.0f};
    static const float* right = toRight;
    const Event events[] = {
        {"start again where it stopped",
         [](Voice& v, MixerQualityTest& t) {
             t.left(1234);
             v->stop();
         },
         [](Voice& v, MixerQualityTest&) { v->start(); }},
        {"stop", nothing, [](Voice& v, MixerQualityTest&) { v->stop(); }},
        {"stop and start at once", nothing,
         [](Voice& v, MixerQualityTest&) {
             v->stop();
             v->start();
         }},
        {"volume down a step", nothing, [](Voice& v, MixerQualityTest&) { v->setVolume(0.1f); }},
        {"volume up to the most", [](Voice& v, MixerQualityTest&) { v->setVolume(0.1f); },
         [](Voice& v, MixerQualityTest&) { v->setVolume(1.6777216f); }},
        {"matrix to the other side", nothing, [](Voice& v, MixerQualityTest&) { v->setOutputMatrix(1, 2, right); }},
        {"removed while sounding", nothing, [](Voice& v, MixerQualityTest&) { v.reset(); }},
        {"replaced by a new play", nothing,
         [](Voice& v, MixerQualityTest& t) { v = t.voice(sine(100, 0.5, 48000, 0.5), 48000, 0); }},
    };
    const std::vector<float> tone = sine(100, 0.5, 48000, 0.5);
    for (const Event& e : events) {
        for (int phase = 0; phase < 8; ++phase) {
            Voice v = voice(tone);
            e.before(v, *this);
            std::vector<double> steady = left(4800 + phase * 60);
            const double own = largestStep(std::vector<double>(steady.begin() + 2 * RAMP, steady.end()));
            e.event(v, *this);
            std::vector<double> around(steady.end() - 2, steady.end());
            std::vector<double> after = left(4 * RAMP);
            around.insert(around.end(), after.begin(), after.end());
            EXPECT_LE(largestStep(around), own + 0.05 * FULL_SCALE) << e.name << " at phase " << phase;
            v.reset();
            left(4 * RAMP);
        }
    }
}

// A tone sampled at the source rate, played at the ratio, must come out as that tone alone: what
// remains beside it (images above the source's half rate, what folds back from above the output's,
// noise of the filter's phases) at least 60 dB under it.
TEST_F(MixerQualityTest, ResamplingLeavesNothingBesideTheTone) {
    struct Case {
        int rate;
        double hz;
        float ratio;
    } cases[] = {{22050, 4000, 1.0f}, {22050, 1000, 1.0f}, {22050, 8000, 1.0f}, {22050, 4000, 0.9f},
                 {22050, 3000, 2.0f}, {44100, 6000, 1.0f}, {48000, 4000, 0.9f}, {48000, 9000, 2.0f},
                 {11025, 2000, 1.0f}};
    for (const Case& c : cases) {
        auto v = voice(sine(c.hz, 1.0, c.rate, 0.5), c.rate);
        v->setFrequencyRatio(c.ratio);
        left(2 * RAMP);
        std::vector<double> out = left(9600);
        const double heard = c.hz * c.ratio * c.rate / c.rate;
        EXPECT_LE(residualDb(out, heard, 48000), -60) << c.rate << " Hz, " << c.hz << " Hz at " << c.ratio;
        // The first image, where a straight line between samples leaves the most.
        const double image = c.rate * c.ratio - heard;
        if (image < 24000) {
            EXPECT_LE(levelDb(out, image, 48000), levelDb(out, heard, 48000) - 60) << c.rate << " Hz, " << c.hz;
        }
        v.reset();
        left(2 * RAMP);
    }
}

TEST_F(MixerQualityTest, ToneAboveTheOutputsHalfRateIsTakenOutNotFoldedBack) {
    // 15 kHz read twice as fast would be 30 kHz: beyond 24 kHz, it would fold back to 18 kHz.
    auto v = voice(sine(15000, 1.0, 48000, 0.5), 48000);
    v->setFrequencyRatio(2.0f);
    left(2 * RAMP);
    std::vector<double> out = left(9600);
    EXPECT_LE(levelDb(out, 18000, 48000), -6 - 60);
    EXPECT_LT(rms(out), 0.5 * FULL_SCALE * 0.001);
}

// The seam of a loop at a step other than 1: a loop of whole cycles must sound as one endless tone.
// A frame lost, doubled or read across the seam wrongly shows as a jump away from that tone.
TEST_F(MixerQualityTest, LoopSeamIsSeamlessWhileResampling) {
    struct Case {
        int rate;
        double hz, seconds;
        float ratio;
    } cases[] = {{22050, 450, 0.1, 1.0f}, {22050, 450, 0.1, 0.9f}, {48000, 1000, 0.01, 1.3f}, {22050, 2205, 20.5 / 22050, 0.7f}};
    for (const Case& c : cases) {
        auto v = voice(sine(c.hz, c.seconds, c.rate, 0.5), c.rate);
        v->setFrequencyRatio(c.ratio);
        left(2 * RAMP);
        std::vector<double> out = left(48000);
        double worst = 0;
        const double heard = c.hz * c.ratio;
        EXPECT_LE(residualDb(out, heard, 48000, &worst), -60) << c.rate << " Hz at " << c.ratio;
        EXPECT_LT(worst, 0.001 * FULL_SCALE) << c.rate << " Hz at " << c.ratio;
        v.reset();
        left(2 * RAMP);
    }
}

// The speed keys change the ratio while the voice plays: the tone moves to its new pitch without a
// jump in the wave.
TEST_F(MixerQualityTest, RatioChangeWhilePlayingKeepsTheWaveWhole) {
    auto v = voice(sine(200, 1.0, 22050, 0.5), 22050);
    std::vector<double> before = left(4800);
    const double own = largestStep(std::vector<double>(before.begin() + 2 * RAMP, before.end()));
    for (float ratio : {0.9f, 2.0f, 0.1f, 1.0f}) {
        v->setFrequencyRatio(ratio);
        std::vector<double> around(before.end() - 2, before.end());
        before = left(4800);
        around.insert(around.end(), before.begin(), before.end());
        EXPECT_LE(largestStep(around), 2 * own + 2) << ratio;
    }
}

}  // namespace
}  // namespace audiotest
