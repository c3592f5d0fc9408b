// Segments: reading sound files, the voice they play through, and positional updates.
#include "AudioTesting.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "audio/SoundFactors.h"

namespace audiotest {
namespace {

class SegmentTest : public AudioTest {
protected:
    // A sound of the file, played and rendered once.
    Sound* started(const std::string& file, int kind = 2, bool continuous = false, float cone = 360) {
        auto* sound = static_cast<Sound*>(CreateSound(std::wstring(file.begin(), file.end()).c_str(), kind,
                                                      continuous, false, cone));
        sound->play(1000);
        audio->render(1000);
        return sound;
    }
    static platform::SourceVoice* voiceOf(Sound* sound) { return static_cast<Segment*>(sound->playing())->voice(); }
};

// Chunks of odd size are followed by a pad byte, as sound editors write them; the last chunk of a file
// may lack it.
TEST_F(SegmentTest, WaveWithOddChunksLoadsAndPlays) {
    auto f = riff::pcmFormat(1, 48000, 8);
    const std::string fmt = riff::chunk("fmt ", riff::formatData(f));
    const std::string list = riff::chunk("LIST", "INFOx");  // 5 bytes and the pad byte
    const std::string oddData = riff::pcmData(f, sine(1000, 0.2)) + "x";
    const std::string data = riff::chunk("data", oddData);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"odd LIST before fmt", riff::file("WAVE", {list, fmt, data})},
        {"odd LIST between fmt and data", riff::file("WAVE", {fmt, list, data})},
        {"odd data last, without its pad byte", riff::file("WAVE", {list, fmt, data.substr(0, data.size() - 1)})},
        {"odd LIST last, without its pad byte", riff::file("WAVE", {fmt, data, list.substr(0, list.size() - 1)})},
    };
    for (const Case& c : cases) {
        writeSound("odd.wav", c.bytes);
        Sound* sound = started("odd.wav");
        EXPECT_TRUE(errors().empty()) << c.what;
        ASSERT_TRUE(voiceOf(sound)) << c.what;
        EXPECT_TRUE(voiceOf(sound)->state().running) << c.what;
        EXPECT_NEAR(frequency(channel(play(4800), 2, 0), 48000), 1000, 2) << c.what;
        sound->Delete();
    }
}

TEST_F(SegmentTest, EachPlayableFormatLoads) {
    std::vector<float> tone = sine(1000, 0.1);
    const platform::WaveFormat formats[] = {riff::pcmFormat(1, 48000, 8), riff::pcmFormat(1, 48000, 16),
                                            riff::pcmFormat(1, 48000, 32, true)};
    for (const auto& f : formats) {
        writeSound("tone.wav", riff::wave(f, tone));
        Sound* sound = started("tone.wav");
        ASSERT_TRUE(voiceOf(sound)) << f.bitsPerSample;
        EXPECT_NEAR(frequency(channel(play(4800), 2, 0), 48000), 1000, 2) << f.bitsPerSample;
        sound->Delete();
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(SegmentTest, ContinuousSoundLoopsAndDiscreteSoundPlaysOnce) {
    writeSound("tone.wav", toneWave(0.05));
    Sound* looping = started("tone.wav", 2, true);
    play(48000);
    EXPECT_EQ(voiceOf(looping)->state().buffersQueued, 1);
    EXPECT_FALSE(silent(play(4800)));
    looping->Delete();

    Sound* once = started("tone.wav", 2, false);
    EXPECT_FALSE(silent(play(2400)));
    play(2400);
    EXPECT_EQ(voiceOf(once)->state().buffersQueued, 0);
    EXPECT_TRUE(silent(play(4800)));
}

TEST_F(SegmentTest, ConeOf360OrMoreIsNoCone) {
    writeSound("tone.wav", toneWave(0.05));
    for (float angle : {360.0f, 400.0f}) {
        Sound* sound = started("tone.wav", 0, false, angle);
        EXPECT_EQ(static_cast<Segment*>(sound->playing())->emitterCone(), nullptr) << angle;
        sound->Delete();
    }
    Sound* coned = started("tone.wav", 0, false, 90);
    const platform::SoundCone* cone = static_cast<Segment*>(coned->playing())->emitterCone();
    ASSERT_TRUE(cone);
    EXPECT_FLOAT_EQ(cone->outerAngle, static_cast<float>(pi / 2));
    EXPECT_FLOAT_EQ(cone->innerAngle, 0.67f * static_cast<float>(pi / 2));
    EXPECT_EQ(cone->innerVolume, 1.0f);
    EXPECT_EQ(cone->outerVolume, 0.0f);
}

TEST(SoundFactors, SettingsBecomeVolumeAndRatio) {
    struct Case {
        int setting;
        float volume, ratio;
    } cases[] = {{0, 0, 0}, {45, 0.9f, 0.9f}, {50, 1, 1}, {55, 1.6777216f, 102.4f}, {100, 16.777216f, 1024}};
    for (const Case& c : cases) {
        EXPECT_NEAR(volumeFactor(c.setting), c.volume, 1e-5f) << c.setting;
        EXPECT_NEAR(frequencyFactor(c.setting), c.ratio, 1e-3f) << c.setting;
    }
}

TEST_F(SegmentTest, PositionalUpdateSetsVolumeAndClampsTheRatio) {
    writeSound("tone.wav", toneWave(0.5));
    Sound* sound = started("tone.wav", 0, true);
    platform::SourceVoice* voice = voiceOf(sound);
    ASSERT_TRUE(voice);
    struct Case {
        int volume, speed;
        float expectVolume, expectRatio;
    } cases[] = {{0, 50, 0, 1}, {50, 50, 1, 1}, {50, 55, 1, 2}, {50, 25, 1, 0.5f}, {100, 100, 16.777216f, 2}};
    for (const Case& c : cases) {
        context->setInt(SND_VOLUME, c.volume);
        context->setInt(SND_FREQUENCY, c.speed);
        audio->update(0);
        EXPECT_FLOAT_EQ(voice->volume(), c.expectVolume) << c.volume;
        EXPECT_FLOAT_EQ(voice->frequencyRatio(), c.expectRatio) << c.speed;
    }
    // At speed 0 the ratio asked for is 0; the voice holds it at its least.
    context->setInt(SND_FREQUENCY, 0);
    audio->update(0);
    EXPECT_FLOAT_EQ(voice->frequencyRatio(), platform::minFrequencyRatio);
}

TEST_F(SegmentTest, PositionalSoundFollowsItsFrameAndTheListener) {
    writeSound("stereo.wav", toneWave(0.5, 2));  // two channels: folded for the single emitter
    Sound* sound = started("stereo.wav", 1, true);
    sound->translate(5, 0, 0);
    audio->update(0);
    std::vector<std::int16_t> out = play(4800);
    EXPECT_GT(rms(channel(out, 2, 1)), 10 * (rms(channel(out, 2, 0)) + 1));
    // The listener turns around (camera looking along -z): the sound is now on its left.
    context->setVector(CAMERA_HEADING, {0, 0, -1});
    card->update();
    audio->update(0);
    play(480);  // the glide to the new matrix
    out = play(4800);
    EXPECT_GT(rms(channel(out, 2, 0)), 10 * (rms(channel(out, 2, 1)) + 1));
    EXPECT_TRUE(errors().empty());
}

TEST_F(SegmentTest, StopAndPlayAgainResumeTheSameVoice) {
    writeSound("tone.wav", toneWave(0.5));
    Sound* sound = started("tone.wav", 2, true);
    platform::SourceVoice* voice = voiceOf(sound);
    play(1000);
    sound->stop(2000);
    audio->render(2000);
    EXPECT_FALSE(voice->state().running);
    play(480);  // its fade out
    std::uint64_t at = voice->state().samplesPlayed;
    EXPECT_TRUE(silent(play(1000)));
    sound->play(3000);
    audio->render(3000);
    EXPECT_EQ(voiceOf(sound), voice);
    EXPECT_TRUE(voice->state().running);
    EXPECT_EQ(voice->state().samplesPlayed, at);
    EXPECT_EQ(platform::nullAudio().sourceVoicesCreated, 1);
}

// Each play of a discrete sound starts it from its start, cutting one still sounding, from what was
// decoded at the first play: the file is neither read nor decoded again (here it is changed on disk).
TEST_F(SegmentTest, DiscreteSoundPlaysAgainFromItsStartWithoutReadingTheFile) {
    writeSound("once.wav", toneWave(0.5));
    Sound* sound = started("once.wav");
    for (bool stillSounding : {true, false}) {
        SCOPED_TRACE(stillSounding);
        play(stillSounding ? 20000 : 30000);  // of 24000 frames
        writeSound("once.wav", riff::wave(riff::pcmFormat(1, 48000, 16), sine(500, 0.5)));
        static int now = 2000;
        sound->play(now += 1000);
        audio->render(now);
        // Continued, the first would end 4000 frames on; restarted, both play half a second again.
        std::vector<std::int16_t> again = play(23000);
        EXPECT_NEAR(frequency(channel(again, 2, 0), 48000), 1000, 2);
        EXPECT_FALSE(silent(std::vector<std::int16_t>(again.end() - 2000, again.end())));
        play(1000);
        EXPECT_TRUE(silent(play(2400)));
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(SegmentTest, ChangeReleasesAndTheNextPlayLoadsTheNewFile) {
    writeSound("a.wav", toneWave(0.5));
    writeSound("b.wav", riff::wave(riff::pcmFormat(1, 48000, 16), sine(500, 0.5)));
    Sound* sound = started("a.wav", 2, true);
    sound->change(L"b.wav");
    EXPECT_EQ(voiceOf(sound), nullptr);
    EXPECT_STREQ(sound->path(), L"resources\\audio\\b.wav");
    EXPECT_TRUE(silent(play(480)));
    sound->play(3000);
    audio->render(3000);
    EXPECT_NEAR(frequency(channel(play(4800), 2, 0), 48000), 500, 2);
}

// Longer than the frame decodes itself: six seconds of a 1 kHz tone.
std::string longTone() {
    static_assert(6 * 48000 > Segment::frameSamples);
    return riff::wave(riff::pcmFormat(1, 48000, 16), sine(1000, 6.0));
}

// A long sound is decoded on the worker: the frame that asks for it goes on without a voice and plays
// nothing; the update after the samples are ready starts it, global or positional (heard from its place).
TEST_F(SegmentTest, LongSoundLoadsOnAWorkerAndStartsWhenReady) {
    writeSound("long.wav", longTone());
    for (int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        Sound* sound = started("long.wav", kind, true);
        sound->translate(5, 0, 0);
        auto* segment = static_cast<Segment*>(sound->playing());
        EXPECT_TRUE(segment->loading());
        EXPECT_EQ(voiceOf(sound), nullptr);
        EXPECT_TRUE(silent(play(480)));
        finishLoad(sound);
        EXPECT_FALSE(segment->loading());
        ASSERT_TRUE(voiceOf(sound));
        EXPECT_TRUE(voiceOf(sound)->state().running);
        std::vector<std::int16_t> out = play(4800);
        EXPECT_NEAR(frequency(channel(out, 2, 1), 48000), 1000, 2);
        if (kind == 1) {
            EXPECT_GT(rms(channel(out, 2, 1)), 10 * (rms(channel(out, 2, 0)) + 1));
        }
        sound->Delete();
        play(480);  // its fade out
    }
    EXPECT_TRUE(errors().empty());
}

// A stop while the sound loads cancels the play asked for: the voice is made but stays silent, and the
// next play starts it at once, as does every replay: none loads again.
TEST_F(SegmentTest, StopDuringTheLoadCancelsThePendingPlay) {
    writeSound("long.wav", longTone());
    Sound* sound = started("long.wav");
    sound->stop(2000);
    audio->render(2000);
    finishLoad(sound);
    ASSERT_TRUE(voiceOf(sound));
    EXPECT_FALSE(voiceOf(sound)->state().running);
    EXPECT_TRUE(silent(play(4800)));
    sound->play(3000);
    audio->render(3000);
    EXPECT_FALSE(static_cast<Segment*>(sound->playing())->loading());
    EXPECT_TRUE(voiceOf(sound)->state().running);
    EXPECT_FALSE(silent(play(4800)));
    sound->play(4000);
    audio->render(4000);
    EXPECT_FALSE(static_cast<Segment*>(sound->playing())->loading());
    EXPECT_TRUE(voiceOf(sound)->state().running);
    EXPECT_TRUE(errors().empty());
}

// A sound that changes its file or goes while its load is under way drops the load; the next play
// loads the new file.
TEST_F(SegmentTest, ChangeOrDeletionDuringTheLoadDropsIt) {
    writeSound("long.wav", longTone());
    writeSound("b.wav", riff::wave(riff::pcmFormat(1, 48000, 16), sine(500, 0.5)));
    Sound* sound = started("long.wav", 2, true);
    sound->change(L"b.wav");
    EXPECT_FALSE(static_cast<Segment*>(sound->playing())->loading());
    audio->update(0);
    EXPECT_EQ(voiceOf(sound), nullptr);
    sound->play(3000);
    audio->render(3000);
    EXPECT_NEAR(frequency(channel(play(4800), 2, 0), 48000), 500, 2);
    sound->Delete();
    started("long.wav", 2, true)->Delete();
    EXPECT_TRUE(errors().empty());
}

TEST_F(SegmentTest, FailuresOfTheDeviceLeaveNoVoice) {
    writeSound("tone.wav", toneWave(0.05));
    platform::nullAudio().failSourceVoice = true;
    Sound* sound = started("tone.wav");
    EXPECT_EQ(voiceOf(sound), nullptr);
    const std::string file = "  file: resources/audio/tone.wav";
    EXPECT_EQ(errors(), (std::vector<std::string>{"Segment::04 Failed to create Source Voice", file}));
    platform::nullAudio().failSourceVoice = false;
    platform::nullAudio().failSubmit = true;
    sound->play(2000);
    audio->render(2000);
    EXPECT_EQ(voiceOf(sound), nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Segment::04 Failed to create Source Voice", file,
                                                  "Segment::06 Failed to submit WAVE Source Buffer ", file}));
    // Every later play tries again.
    platform::nullAudio().failSubmit = false;
    sound->play(3000);
    audio->render(3000);
    EXPECT_TRUE(voiceOf(sound));
}

TEST_F(SegmentTest, MissingFileReports) {
    Sound* sound = started("nowhere.wav");
    EXPECT_EQ(voiceOf(sound), nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Segment::01 Failed to open audio file",
                                                  "  file: resources/audio/nowhere.wav"}));
}

}  // namespace
}  // namespace audiotest
