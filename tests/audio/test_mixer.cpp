// The mixer on the headless backend, measured on what it writes out.
#include <algorithm>
#include <cstring>
#include <limits>

#include "AudioTesting.h"
#include "platform/support/audio/AudioMixerEngine.h"
#include "platform/services/audio/AudioPositioning.h"

namespace audiotest {
namespace {

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::useNullAudio();
        engine = platform::createAudioEngine();
        master = engine->createMasteringVoice(0, 0);
        ASSERT_TRUE(master);
    }
    void TearDown() override { platform::useAudio(nullptr); }

    // A started voice playing `samples` (mono 16-bit at 48 kHz unless said otherwise).
    std::unique_ptr<platform::SourceVoice> voice(const std::vector<float>& samples, std::uint32_t loopCount = 0,
                                                 platform::WaveFormat format = riff::pcmFormat(1, 48000, 16)) {
        return startVoice(*engine, format, samples, bytes, loopCount);
    }
    std::vector<std::int16_t> play(int frames) { return platform::nullAudio().render(frames); }
    // Removes a voice and plays out the few milliseconds it takes to fade.
    void drop(std::unique_ptr<platform::SourceVoice>& v) {
        v.reset();
        play(2 * RAMP);
    }

    // Frames of every fade at 48 kHz.
    static constexpr int RAMP = 48000 * platform::Mixer::RAMP_MILLISECONDS / 1000;
    std::unique_ptr<platform::AudioEngine> engine;
    std::unique_ptr<platform::MasteringVoice> master;
    std::string bytes;
};

TEST_F(MixerTest, FrequencyRatioScalesPitchUpToTheVoicesMaximum) {
    struct Case {
        float ratio;
        double hz;
    } cases[] = {{1.0f, 1000}, {2.0f, 2000}, {0.5f, 500}, {102.4f, 2000}};
    for (const Case& c : cases) {
        auto v = voice(sine(1000, 1.0));
        v->setFrequencyRatio(c.ratio);
        EXPECT_FLOAT_EQ(v->frequencyRatio(), std::min(c.ratio, 2.0f));
        EXPECT_NEAR(frequency(channel(play(12000), 2, 0), 48000), c.hz, c.hz * 0.002) << c.ratio;
        drop(v);
    }
}

TEST_F(MixerTest, SourceRateIsConvertedToTheDeviceRate) {
    auto v = voice(sine(1000, 1.0, 22050), 0, riff::pcmFormat(1, 22050, 16));
    EXPECT_NEAR(frequency(channel(play(24000), 2, 0), 48000), 1000, 2);
}

TEST_F(MixerTest, LoopingBufferRepeatsWithoutGapOrClick) {
    // 480 samples hold exactly ten periods: the looped output must be the same sine throughout.
    auto v = voice(sine(1000, 0.01), platform::loopInfinite);
    std::vector<std::int16_t> out = play(48000);
    std::vector<double> left = channel(out, 2, 0);
    double largest = 0;
    for (std::size_t i = RAMP; i < left.size(); ++i) {
        double ideal = 0.5 * std::sin(2 * pi * 1000.0 * static_cast<double>(i) / 48000) * 0.70710678 * 32767;
        largest = std::max(largest, std::fabs(left[i] - ideal));
    }
    EXPECT_LT(largest, 3.0);
    EXPECT_EQ(v->state().buffersQueued, 1);
}

TEST_F(MixerTest, BufferWithoutLoopPlaysOnceThenNothing) {
    auto v = voice(sine(1000, 0.1));
    EXPECT_FALSE(silent(play(4800)));
    EXPECT_EQ(v->state().buffersQueued, 0);
    EXPECT_TRUE(v->state().running);
    EXPECT_TRUE(silent(play(4800)));
    EXPECT_EQ(v->state().samplesPlayed, 4800u);
}

TEST_F(MixerTest, MutedVoiceKeepsTime) {
    auto v = voice(sine(1000, 0.05));
    v->setVolume(0);
    EXPECT_TRUE(silent(play(4800)));
    EXPECT_EQ(v->state().buffersQueued, 0);
    EXPECT_EQ(v->state().samplesPlayed, 2400u);
}

TEST_F(MixerTest, DamagedFloatSamplesDoNotSpoilTheMix) {
    auto clean = voice(sine(1000, 0.05));
    std::vector<std::int16_t> alone = play(2400);
    clean.reset();

    clean = voice(sine(1000, 0.05));
    std::string damagedBytes;
    std::vector<float> damaged(2400, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < damaged.size(); i += 2) damaged[i] = std::numeric_limits<float>::infinity();
    auto format = riff::pcmFormat(1, 48000, 32, true);
    auto v = engine->createSourceVoice(format, 2.0f);
    damagedBytes.resize(damaged.size() * 4);
    std::memcpy(damagedBytes.data(), damaged.data(), damagedBytes.size());
    platform::AudioBuffer b;
    b.audioBytes = static_cast<std::uint32_t>(damagedBytes.size());
    b.audioData = reinterpret_cast<const std::uint8_t*>(damagedBytes.data());
    ASSERT_TRUE(v->submit(b));
    v->start();
    EXPECT_EQ(play(2400), alone);
}

// Decoded samples go to voice after voice without a copy: each plays them as a copied buffer would, and
// once the voices are gone the caller's reference is the only one. Samples of another format are refused.
TEST_F(MixerTest, DecodedSamplesAreSharedByTheirVoices) {
    auto format = riff::pcmFormat(1, 48000, 32, true);
    const std::vector<float> tone = sine(1000, 0.1);
    auto reference = voice(tone, 0, format);
    const std::vector<std::int16_t> alone = play(2400);
    drop(reference);

    auto pcm = std::make_shared<platform::PcmBuffer>();
    pcm->samples = tone;
    pcm->channels = 1;
    pcm->sampleRate = 48000;
    std::shared_ptr<const platform::PcmBuffer> shared = pcm;
    pcm.reset();
    platform::AudioBuffer whole;
    std::unique_ptr<platform::SourceVoice> voices[2];
    for (auto& v : voices) {
        v = engine->createSourceVoice(format, 2.0f);
        ASSERT_TRUE(v->submitDecoded(shared, whole));
    }
    EXPECT_EQ(shared.use_count(), 3);
    voices[0]->start();
    EXPECT_EQ(play(2400), alone);
    voices[0]->stop();
    play(2 * RAMP);
    voices[1]->start();
    EXPECT_EQ(play(2400), alone);
    for (auto& v : voices) drop(v);
    EXPECT_EQ(shared.use_count(), 1);

    auto other = [&](int channels, int rate, std::size_t frames) {
        auto p = std::make_shared<platform::PcmBuffer>();
        p->samples.assign(frames * static_cast<std::size_t>(channels), 0.1f);
        p->channels = channels;
        p->sampleRate = rate;
        return std::shared_ptr<const platform::PcmBuffer>(p);
    };
    auto v = engine->createSourceVoice(format, 2.0f);
    EXPECT_FALSE(v->submitDecoded(nullptr, whole));
    EXPECT_FALSE(v->submitDecoded(other(2, 48000, 100), whole));
    EXPECT_FALSE(v->submitDecoded(other(1, 44100, 100), whole));
    EXPECT_FALSE(v->submitDecoded(other(1, 48000, 0), whole));
    platform::AudioBuffer beyond;
    beyond.playBegin = 100;
    EXPECT_FALSE(v->submitDecoded(other(1, 48000, 100), beyond));
    EXPECT_TRUE(v->submitDecoded(other(1, 48000, 100), whole));
}

TEST_F(MixerTest, StoppedVoiceFadesOutThenResumesWhereTheFadeEnded) {
    auto reference = voice(sine(440, 0.2));
    std::vector<double> whole = channel(play(6000), 2, 0);
    drop(reference);

    auto v = voice(sine(440, 0.2));
    play(1500);
    v->stop();
    EXPECT_FALSE(v->state().running);
    std::vector<double> fading = channel(play(700), 2, 0);
    // The fade takes its few milliseconds, then the voice rests there, keeping its place.
    EXPECT_TRUE(std::all_of(fading.begin() + RAMP, fading.end(), [](double s) { return s == 0; }));
    EXPECT_EQ(v->state().samplesPlayed, 1500u + RAMP);
    for (int i = 0; i < RAMP; ++i) EXPECT_LE(std::fabs(fading[i]), std::fabs(whole[1500 + i]) + 1) << i;
    v->start();
    std::vector<double> rest = channel(play(2500), 2, 0);
    // Faded in again over the same span, then the tone as it was, from where the fade out ended.
    for (std::size_t i = RAMP; i < rest.size(); ++i) ASSERT_EQ(rest[i], whole[1500 + RAMP + i]) << i;
}

TEST_F(MixerTest, LoudVolumeSaturatesInsteadOfWrapping) {
    auto v = voice(sine(1000, 0.1, 48000, 1.0));
    v->setVolume(16.777216f);
    std::vector<double> left = channel(play(4800), 2, 0);
    double peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        double ideal = std::sin(2 * pi * 1000.0 * static_cast<double>(i) / 48000);
        if (std::fabs(ideal) > 0.1) {
            EXPECT_EQ(left[i] > 0, ideal > 0) << i;
        }
        peak = std::max(peak, left[i]);
    }
    EXPECT_EQ(peak, 32767);
}

TEST_F(MixerTest, OutputMatrixMustMatchTheChannelCounts) {
    auto v = voice(sine(1000, 0.1));
    float levels[4] = {0, 1, 0, 0};
    EXPECT_FALSE(v->setOutputMatrix(2, 2, levels));
    EXPECT_FALSE(v->setOutputMatrix(1, 1, levels));
    EXPECT_TRUE(v->setOutputMatrix(1, 2, levels));  // left silent, right full
    std::vector<std::int16_t> out = play(2400);
    EXPECT_EQ(rms(channel(out, 2, 0)), 0);
    EXPECT_GT(rms(channel(out, 2, 1)), 10000);
}

TEST_F(MixerTest, RefusesWhatTheDeviceWould) {
    platform::WaveFormat twelveBit = riff::pcmFormat(1, 48000, 16);
    twelveBit.bitsPerSample = 12;
    platform::WaveFormat noChannels = riff::pcmFormat(1, 48000, 16);
    noChannels.channels = 0;
    platform::WaveFormat nineChannels = riff::pcmFormat(9, 48000, 16);
    platform::WaveFormat slowRate = riff::pcmFormat(1, 999, 16);
    platform::WaveFormat badAlign = riff::pcmFormat(2, 48000, 16);
    badAlign.blockAlign = 3;
    for (const auto& f : {twelveBit, noChannels, nineChannels, slowRate, badAlign})
        EXPECT_FALSE(engine->createSourceVoice(f, 2.0f));
    EXPECT_FALSE(engine->createSourceVoice(riff::pcmFormat(1, 48000, 16), 2000.0f));

    // Regions outside the buffer, and a second buffer while the first plays.
    auto v = engine->createSourceVoice(riff::pcmFormat(1, 48000, 16), 2.0f);
    bytes = riff::pcmData(riff::pcmFormat(1, 48000, 16), sine(1000, 0.01));
    platform::AudioBuffer b;
    b.audioBytes = static_cast<std::uint32_t>(bytes.size());
    b.audioData = reinterpret_cast<const std::uint8_t*>(bytes.data());
    platform::AudioBuffer tooLong = b, loopOutside = b, loopWithoutCount = b;
    tooLong.playLength = 481;
    loopOutside.loopCount = 1;
    loopOutside.loopBegin = 400;
    loopOutside.loopLength = 100;
    loopWithoutCount.loopLength = 10;
    for (const auto& bad : {tooLong, loopOutside, loopWithoutCount}) EXPECT_FALSE(v->submit(bad));
    EXPECT_TRUE(v->submit(b));
    EXPECT_FALSE(v->submit(b));
}

TEST_F(MixerTest, LoopRegionRepeatsItsCountThenPlaysToTheEnd) {
    // 100 samples at 1.0, a loop over samples 10..19 played twice more: 120 samples of output in all.
    std::vector<float> ones(100, 1.0f);
    bytes = riff::pcmData(riff::pcmFormat(1, 48000, 16), ones);
    auto v = engine->createSourceVoice(riff::pcmFormat(1, 48000, 16), 2.0f);
    platform::AudioBuffer b;
    b.audioBytes = static_cast<std::uint32_t>(bytes.size());
    b.audioData = reinterpret_cast<const std::uint8_t*>(bytes.data());
    b.loopBegin = 10;
    b.loopLength = 10;
    b.loopCount = 2;
    ASSERT_TRUE(v->submit(b));
    v->start();
    std::vector<double> left = channel(play(200), 2, 0);
    int sounding = 0;
    for (double s : left) sounding += s != 0;
    EXPECT_EQ(sounding, 120);
}

// The output matrix of an emitter (one channel, curve distance scaler 10) at `at` facing `front`, for a
// listener at the origin looking along +z with its head up +y.
std::vector<float> positional(platform::Point3 at, platform::Point3 front, const platform::SoundCone* cone,
                              int sources = 1, int outputs = 2, float* angle = nullptr) {
    platform::SoundPositioner positioner;
    platform::initializePositioner(platform::defaultChannelMask(outputs), 343.5f, positioner);
    platform::SoundListener listener;
    listener.front = {0, 0, 1};
    listener.top = {0, 1, 0};
    platform::SoundEmitter emitter;
    emitter.cone = cone;
    emitter.position = at;
    emitter.front = front;
    emitter.channelCount = 1;
    emitter.curveDistanceScaler = 10;
    std::vector<float> matrix(static_cast<std::size_t>(sources * outputs));
    platform::SoundDsp dsp;
    dsp.matrix = matrix.data();
    dsp.sourceChannels = sources;
    dsp.destinationChannels = outputs;
    platform::calculatePositional(positioner, listener, emitter, platform::calculateMatrix, dsp);
    if (angle) *angle = dsp.emitterToListenerAngle;
    return matrix;
}

// Positional sound through the mixer: listener at the origin looking along +z, head up +y.
class PositionalTest : public MixerTest {
protected:
    // Left and right output level of a mono sine from an emitter at `at` facing `front`.
    std::pair<double, double> levels(platform::Point3 at, platform::Point3 front = {0, 0, 1},
                                     const platform::SoundCone* cone = nullptr) {
        std::vector<float> matrix = positional(at, front, cone);
        auto v = voice(sine(1000, 0.2));
        EXPECT_TRUE(v->setOutputMatrix(1, 2, matrix.data()));
        play(RAMP);
        std::vector<std::int16_t> out = play(4800);
        drop(v);
        return {rms(channel(out, 2, 0)), rms(channel(out, 2, 1))};
    }
};

TEST_F(PositionalTest, SourceToTheRightIsLouderOnTheRight) {
    auto [left, right] = levels({5, 0, 0});
    EXPECT_GT(right, 10 * (left + 1));
    auto [l2, r2] = levels({-5, 0, 5});
    EXPECT_GT(l2, 2 * r2);
    auto [l3, r3] = levels({0, 0, 5});
    EXPECT_NEAR(l3, r3, 1);
}

TEST_F(PositionalTest, AmplitudeHalvesAtTwiceTheScalerDistance) {
    auto [nearL, nearR] = levels({0, 0, 5});
    auto [atL, atR] = levels({0, 0, 10});
    auto [farL, farR] = levels({0, 0, 20});
    EXPECT_NEAR(atL / nearL, 1.0, 0.002);
    EXPECT_NEAR(farL / atL, 0.5, 0.002);
    EXPECT_NEAR(farR / atR, 0.5, 0.002);
}

TEST_F(PositionalTest, BehindTheConeItIsQuieterByTheOuterVolume) {
    platform::SoundCone cone;
    cone.innerAngle = 1.0f;
    cone.outerAngle = 2.0f;
    cone.innerVolume = 1.0f;
    cone.outerVolume = 0.25f;
    // The emitter in front of the listener: facing the listener, then facing away.
    auto [facingL, facingR] = levels({0, 0, 5}, {0, 0, -1}, &cone);
    auto [awayL, awayR] = levels({0, 0, 5}, {0, 0, 1}, &cone);
    auto [plainL, plainR] = levels({0, 0, 5}, {0, 0, 1});
    EXPECT_NEAR(facingL / plainL, 1.0, 0.002);
    EXPECT_NEAR(awayL / plainL, 0.25, 0.002);
    EXPECT_NEAR(awayR / plainR, 0.25, 0.002);
}

TEST(Positional, ConeBlendsLinearlyBetweenItsAngles) {
    platform::SoundCone cone{};
    cone.innerAngle = 1.0f;
    cone.outerAngle = 3.0f;
    cone.innerVolume = 1.0f;
    cone.outerVolume = 0.0f;
    // The listener seen 1.0 rad off the emitter's front: halfway between 0.5 and 1.5.
    float angle = 0;
    std::vector<float> m = positional({0, 0, 5}, {std::sin(1.0f), 0, -std::cos(1.0f)}, &cone, 1, 2, &angle);
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
    EXPECT_NEAR(m[0], 0.5f * 0.70710678f, 1e-4f);
}

TEST(Positional, StereoSourceIsFoldedToMonoBeforePanning) {
    std::vector<float> m = positional({5, 0, 0}, {0, 0, 1}, nullptr, 2, 2);
    // Both source channels reach the right output alike, at half each; nothing reaches the left.
    std::vector<float> expected{0, 0, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6f) << i;
}

TEST(Positional, SurroundPansBetweenNeighbouringSpeakers) {
    // Straight behind: between the two back speakers of 5.1, nothing in front.
    std::vector<float> m = positional({0, 0, -5}, {0, 0, 1}, nullptr, 1, 6);
    EXPECT_NEAR(m[4], 0.70710678f, 1e-4f);
    EXPECT_NEAR(m[5], 0.70710678f, 1e-4f);
    for (int front : {0, 1, 2, 3}) EXPECT_NEAR(m[front], 0, 1e-6f);
}

}  // namespace
}  // namespace audiotest
