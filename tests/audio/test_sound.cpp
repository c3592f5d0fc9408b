// Sounds and the audio coordinator: requests, guards, suspension, the list of sounds, and the volume
// and speed actions.
#include <functional>

#include "AudioTesting.h"
#include "audio/AudioAddress.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "core/Actions.h"
#include "support/StubText.h"

namespace audiotest {
namespace {

using testsupport::StubText;

// Checks how sounds and the coordinator answer requests. A test asks through a sound or a held
// key, then calls update or render with a millisecond time of its own choosing, so the half-second
// guards are tried at exact times without waiting. Volume and speed steps show after update; play,
// stop and toggle are carried out by the next render. The sounds' samples advance separately, by
// the frames asked of play(), so a sound can be long past its guard and yet not have moved.
class SoundTest : public AudioTest {
protected:
    // The key stays down for later updates until it is set up again with down = false.
    void press(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }
    Sound* sound(bool continuous = true, bool on = false, int kind = 2) {
        return static_cast<Sound*>(CreateSound(L"tone.wav", kind, continuous, on, 360));
    }
    // False also for a sound that has no voice yet, so a false result alone doesn't tell a stopped
    // sound from one never loaded.
    static bool running(Sound* s) {
        platform::SourceVoice* v = static_cast<Segment*>(s->playing())->voice();
        return v && v->state().running;
    }
    void SetUp() override {
        AudioTest::SetUp();
        writeSound("tone.wav", toneWave(0.1));
    }
};

TEST_F(SoundTest, SoundCardSetsTheAudioDefaultsAndFollowsTheCamera) {
    EXPECT_EQ(context->getInt(SND_FREQUENCY), 50);
    EXPECT_EQ(context->getInt(SND_MAX_VOLUME), 100);
    EXPECT_EQ(context->getInt(SND_MIN_VOLUME), 0);
    EXPECT_EQ(context->getInt(SND_VOLUME), 50);
    context->setVector(CAMERA_POSITION, {1, 2, 3});
    context->setVector(CAMERA_HEADING, {1, 0, 0});
    context->setVector(CAMERA_UP, {0, 0, 1});
    // The listener takes the camera's vectors only here; setting them in the context is not
    // enough.
    card->update();
    const platform::SoundListener& l = card->soundListener();
    EXPECT_EQ(l.position.x, 1);
    EXPECT_EQ(l.position.z, 3);
    EXPECT_EQ(l.front.x, 1);
    EXPECT_EQ(l.top.z, 1);
    EXPECT_EQ(l.cone, nullptr);
}

TEST_F(SoundTest, SoundCardSetupFailures) {
    struct Case {
        bool* fault;
        const char* message;
    } cases[] = {{&platform::nullAudio().failEngine, "SoundCard::01 Failed to initialize XAudio2 engine"},
                 {&platform::nullAudio().failMasteringVoice, "SoundCard::02 Failed to create Mastering Voice"}};
    for (const Case& c : cases) {
        *c.fault = true;
        // A second card, so that the fixture's own stays set up. In the second case the engine has
        // already been made when the mastering voice fails, and audioEngine() must still be null
        // afterwards.
        SoundCard* other = new SoundCard(context);
        EXPECT_FALSE(other->setup(nullptr));
        EXPECT_EQ(errors().back(), c.message);
        EXPECT_EQ(other->audioEngine(), nullptr);
        other->Delete();
        *c.fault = false;
    }
}

TEST_F(SoundTest, HeldIncreaseVolumeStepsEvery500MsUpToTheLimit) {
    press(ACTION_INCREASE_VOLUME);
    int expected = 50;
    // A step needs more than 500 ms since the last: after the one at 1000, the call at 1500 is
    // refused and the one at 1600 steps. The tenth step, at 6400, reaches 100; the eleventh, at
    // 7000, must stay there.
    for (int now = 1000; now <= 7000; now += 100) {
        audio->update(now);
        if ((now - 1000) % 600 == 0) expected = std::min(100, expected + 5);  // 501 ms apart: every 6th call
        EXPECT_EQ(context->getInt(SND_VOLUME), expected) << now;
    }
    EXPECT_EQ(context->getInt(SND_VOLUME), 100);
}

TEST_F(SoundTest, VolumeGoesDownToTheLowerLimit) {
    press(ACTION_DECREASE_VOLUME);
    // Ten of these calls bring 50 down to 0; the rest push against the limit.
    for (int now = 1000; now < 20000; now += 501) audio->update(now);
    EXPECT_EQ(context->getInt(SND_VOLUME), 0);
    // Both volume keys in one pass: down, then up.
    press(ACTION_INCREASE_VOLUME);
    // The order shows because the volume sits at its limit: down leaves 0 and up makes it 5, while
    // up first would end at 0 again.
    audio->update(30000);
    EXPECT_EQ(context->getInt(SND_VOLUME), 5);
}

// A short tap, between two of the guard's half seconds, at any phase of the frames: taken once.
TEST_F(SoundTest, TapOf100MsOnAVolumeKeyIsTakenOnce) {
    int volume = 50, now = 1000;
    for (int phase = 0; phase < 600; phase += 37) {
        now += 1000 + phase;  // well clear of the last step
        // The key is down for the seven frames from t = 0 to 96 and up for the remaining twelve,
        // so a tap missed or taken twice would show in the volume.
        for (int t = 0; t < 300; t += 16, now += 16) {  // a frame about every 16 ms
            press(ACTION_INCREASE_VOLUME, t < 100);
            audio->update(now);
        }
        volume = std::min(100, volume + 5);
        EXPECT_EQ(context->getInt(SND_VOLUME), volume) << "phase " << phase;
        // At 100 a further step could not be seen, so after ten taps the volume starts again from
        // 50.
        if (volume == 100) {
            context->setInt(SND_VOLUME, 50);
            audio->initialize(now);
            volume = 50;
        }
    }
    // Held, it still steps only every half second, counted from the step taken.
    context->setInt(SND_VOLUME, 50);
    // The last tap's step is less than half a second old here, yet the first update after
    // initialize must step.
    audio->initialize(now);
    volume = 50;
    press(ACTION_INCREASE_VOLUME);
    audio->update(now);
    audio->update(now + 300);
    audio->update(now + 500);
    EXPECT_EQ(context->getInt(SND_VOLUME), volume + 5);
    audio->update(now + 501);
    EXPECT_EQ(context->getInt(SND_VOLUME), volume + 10);
}

TEST_F(SoundTest, SpeedStepsBy5BetweenItsLimits) {
    press(ACTION_SPEED_UP_SOUND);
    std::vector<int> seen;
    for (int now = 1000; now < 1000 + 12 * 501; now += 501) {
        audio->update(now);
        seen.push_back(context->getInt(SND_FREQUENCY));
    }
    EXPECT_EQ(seen, (std::vector<int>{55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100, 100}));
    press(ACTION_SPEED_UP_SOUND, false);
    press(ACTION_SLOW_DOWN_SOUND);
    // Twenty steps lead from 100 to 0; the forty calls run well past that.
    for (int now = 20000; now < 40000; now += 501) audio->update(now);
    EXPECT_EQ(context->getInt(SND_FREQUENCY), 0);
}

// Unlike the volume keys, these two don't both act in one pass: that would leave the speed at 50.
TEST_F(SoundTest, SlowAndSpeedTogetherOnlySlowDown) {
    press(ACTION_SLOW_DOWN_SOUND);
    press(ACTION_SPEED_UP_SOUND);
    audio->update(1000);
    EXPECT_EQ(context->getInt(SND_FREQUENCY), 45);
    audio->update(1501);
    EXPECT_EQ(context->getInt(SND_FREQUENCY), 40);
}

TEST_F(SoundTest, SecondToggleWithin500MsIsIgnored) {
    Sound* s = sound();
    EXPECT_TRUE(s->toggle(1000));
    audio->render(1000);
    EXPECT_TRUE(s->isOn());
    EXPECT_FALSE(s->toggle(1400));
    audio->render(1400);
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(running(s));
    // 501 ms after the toggle that was taken but only 101 ms after the refused one: a refused
    // request must not restart the guard.
    EXPECT_TRUE(s->toggle(1501));
    audio->render(1501);
    EXPECT_FALSE(s->isOn());
    EXPECT_FALSE(running(s));
    // play and stop share the guard.
    EXPECT_FALSE(s->play(2000));
    // Exactly 500 ms after the toggle at 1501 is still too soon; 501 ms is enough.
    EXPECT_FALSE(s->stop(2001));
    EXPECT_TRUE(s->play(2002));
}

// A game's event plays its sound again at once, within the guard; the guard then counts from it.
TEST_F(SoundTest, PlayAgainIsTakenWithinTheGuardAndRestartsIt) {
    Sound* s = sound(false);
    ASSERT_TRUE(s->play(1000));
    audio->render(1000);
    s->playAgain(1100);
    audio->render(1100);
    EXPECT_FALSE(silent(play(480)));
    play(48000);
    s->playAgain(1150);
    audio->render(1150);
    EXPECT_FALSE(silent(play(480))) << "a second catch within the half second sounds";
    EXPECT_FALSE(s->play(1600)) << "held keys still wait out the guard";
    EXPECT_TRUE(s->play(1651));
}

TEST_F(SoundTest, ContinuousSoundOnBeforeSuspensionPlaysAgainAfterIt) {
    // Created on, it starts at the first render without a play request.
    Sound* looping = sound(true, true);
    Sound* discrete = sound(false);
    discrete->play(1000);
    audio->render(1000);
    EXPECT_TRUE(running(looping));
    EXPECT_TRUE(running(discrete));
    audio->suspend();
    EXPECT_FALSE(running(looping));
    // The sound reads as off while suspended, so what restore brings back can't be taken from
    // isOn() at that time.
    EXPECT_FALSE(looping->isOn());
    EXPECT_FALSE(running(discrete));
    audio->restore(5000);
    audio->render(5000);
    EXPECT_TRUE(running(looping));
    EXPECT_TRUE(looping->isOn());
    EXPECT_FALSE(running(discrete));
    EXPECT_FALSE(silent(play(480)));
}

// The millisecond counter wraps and reads negative past 2^31 (about 25 days of uptime): the guards
// measure round the circle, so nothing sticks there and crossing the point is no overflow.
TEST_F(SoundTest, GuardsHoldAcrossTheClockWrappingNegative) {
    auto at = [](std::uint32_t ms) { return static_cast<int>(ms); };
    const std::uint32_t edge = 0x80000000u;  // the first reading that is negative as an int

    Sound* s = sound();
    // Taken as unsigned, the distance from 0 is 2147483658 ms; as a signed number this time is
    // negative and would seem to lie before the last toggle.
    EXPECT_TRUE(s->toggle(at(edge + 10)));  // never toggled: last toggle 0 is long ago
    EXPECT_FALSE(s->toggle(at(edge + 400)));
    EXPECT_TRUE(s->toggle(at(edge + 511)));

    press(ACTION_INCREASE_VOLUME);
    audio->update(at(edge - 100));
    EXPECT_EQ(context->getInt(SND_VOLUME), 55);
    audio->update(at(edge + 300));  // 400 ms later, across the edge
    EXPECT_EQ(context->getInt(SND_VOLUME), 55);
    audio->update(at(edge + 401));
    EXPECT_EQ(context->getInt(SND_VOLUME), 60);

    StubText indicator;
    Sound* discrete = sound(false);
    discrete->setIndicator(&indicator);
    discrete->play(at(edge - 1000));
    audio->render(at(edge - 1000));
    // Exactly 2000 ms after the request, which is not yet over; one more millisecond is.
    audio->render(at(edge + 1000));
    EXPECT_EQ(indicator.shown, L"+");
    audio->render(at(edge + 1001));
    EXPECT_EQ(indicator.shown, L"o");
}

TEST_F(SoundTest, DiscreteSoundShowsEndedTwoSecondsAfterItsRequest) {
    StubText indicator;
    Sound* s = sound(false);
    s->setIndicator(&indicator);
    s->play(1000);
    audio->render(1000);
    EXPECT_EQ(indicator.shown, L"+");
    // The mark goes by the time given to render, not by the samples: the tone lasts a tenth of a
    // second, and none of it is played out here.
    audio->render(3000);
    EXPECT_EQ(indicator.shown, L"+");
    audio->render(3001);
    EXPECT_EQ(indicator.shown, L"o");
    EXPECT_TRUE(s->isOn());
}

// A discrete sound still counts as on after it has ended, so a new request must restart it rather
// than be taken as already met.
TEST_F(SoundTest, DiscreteSoundPlaysAgainFromItsStartOnEachRequest) {
    Sound* s = sound(false);
    for (int request : {1000, 4000}) {
        s->play(request);
        audio->render(request);
        EXPECT_FALSE(silent(play(480))) << "request at " << request;
        play(48000);  // well past its tenth of a second
        EXPECT_TRUE(silent(play(480))) << "request at " << request;
    }
}

// What the showcase's keys do to its sounds, through the coordinator: a background sound switched off
// and on, a discrete one asked for again while it sounds (loaded afresh, the old play let go), focus
// lost and back, and a volume step of a positional sound. Sounds of 22050 Hz, as the showcase's are;
// no step in the output larger than the tone's own, plus 0.05 of full scale.
TEST_F(SoundTest, NoKeyOrFocusChangeClicks) {
    writeSound("slow.wav", riff::wave(riff::pcmFormat(1, 22050, 16), sine(90, 2.0, 22050, 0.5)));
    // The channels are interleaved, so each is measured by itself; a difference between left and
    // right is no step.
    auto largestStep = [](const std::vector<std::int16_t>& out) {
        double largest = 0;
        for (int c = 0; c < 2; ++c) {
            std::vector<double> s = channel(out, 2, c);
            for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        }
        return largest;
    };
    auto* background = static_cast<Sound*>(CreateSound(L"slow.wav", 2, true, true, 360));
    auto* discrete = static_cast<Sound*>(CreateSound(L"slow.wav", 2, false, false, 360));
    auto* positional = static_cast<Sound*>(CreateSound(L"slow.wav", 0, true, true, 360));
    positional->translate(3, 0, 4);
    int now = 1000;
    audio->update(now);
    audio->render(now);
    discrete->play(now);
    audio->render(now);
    play(4800);
    // Measured with all three sounds playing, after 4800 frames that let their fades in pass.
    const double own = largestStep(play(4800));
    struct Event {
        const char* name;
        // Each event runs three times, once for each lead. The toggles thus go off, on, off in the
        // first entry and on, off, on in the second, leaving the background on for the events that
        // follow.
        std::function<void()> act;
    } events[] = {
        {"background off", [&] { background->toggle(now); }},
        {"background on", [&] { background->toggle(now); }},
        {"discrete again", [&] {
             discrete->play(now);
             discrete->change(L"slow.wav");
         }},
        {"discrete again once more", [&] {
             discrete->play(now);
             discrete->change(L"slow.wav");
         }},
        {"focus lost", [&] { audio->suspend(); }},
        {"focus back", [&] { audio->restore(now); }},
        {"volume down a step", [&] { context->setInt(SND_VOLUME, 45); }},
        {"volume up a step", [&] { context->setInt(SND_VOLUME, 50); }},
        {"volume above the middle", [&] { context->setInt(SND_VOLUME, 55); }},
    };
    for (const Event& e : events) {
        for (int lead : {0, 97, 211}) {  // a few points of the tone's cycle
            // More than the 500 ms guard, so no toggle or play is refused. The lambdas hold now by
            // reference and see the new time.
            now += 600;
            // The extra frame gives lead 0 something to compare with. A cycle of 90 Hz is about
            // 533 frames and the 4800 played after each event are nine whole cycles, so only lead
            // + 1 moves the point at which the next event falls.
            const std::vector<std::int16_t> before = play(lead + 1);
            e.act();
            audio->update(now);
            audio->render(now);
            // Joined to what follows, this frame lets a jump at the very moment of the event be
            // seen.
            std::vector<std::int16_t> around(before.end() - 2, before.end());  // the last frame before
            const std::vector<std::int16_t> after = play(2400);
            around.insert(around.end(), after.begin(), after.end());
            EXPECT_LE(largestStep(around), own + 0.05 * 32768) << e.name << " after " << lead;
            play(2400);
        }
    }
}

TEST_F(SoundTest, TwentyFirstSoundIsRefusedAndARemovalFreesItsSlot) {
    std::vector<iSound*> sounds;
    for (int i = 0; i < 20; ++i) sounds.push_back(sound());
    EXPECT_TRUE(errors().empty());
    // The refused sound is still a whole object, but the coordinator deletes only those registered
    // with it, so the test must delete this one.
    iSound* extra = sound();
    EXPECT_EQ(errors(), std::vector<std::string>{"Sound::01 Couldn't add the sound to the Audio Coordinator"});
    EXPECT_EQ(audio->places(), 20);
    sounds[7]->Delete();
    iSound* next = sound();
    // The freed place in the middle is used again, rather than a new one at the end.
    EXPECT_EQ(audio->place(7), next);
    // The refused sound never gets the per-frame calls, and deleting it changes nothing.
    extra->Delete();
    EXPECT_EQ(audio->places(), 20);
}

TEST_F(SoundTest, CloneOfKindOneIsKindZeroAndPlaysIfTheSourceWasOn) {
    Sound* source = sound(true, true, 1);
    source->translate(3, 0, 0);
    audio->render(1000);
    auto* copy = static_cast<Sound*>(Clone(source));
    EXPECT_EQ(copy->soundKind(), 0);
    // The copy holds only a request to play; the next render starts it, on a voice of its own.
    EXPECT_FALSE(copy->isOn());
    EXPECT_NE(copy->playing(), source->playing());
    EXPECT_EQ(copy->position().x, 3);
    EXPECT_STREQ(copy->path(), L"resources\\audio\\tone.wav");
    audio->render(1100);
    EXPECT_TRUE(copy->isOn());
    EXPECT_TRUE(running(copy));
    EXPECT_EQ(platform::nullAudio().sourceVoicesCreated, 2);

    Sound* off = sound(true, false, 2);
    auto* offCopy = static_cast<Sound*>(Clone(off));
    EXPECT_EQ(offCopy->soundKind(), 2);
    audio->render(1200);
    EXPECT_FALSE(offCopy->isOn());
}

TEST_F(SoundTest, WithoutCoordinatorSoundsReportButExist) {
    audio->Delete();
    audio = nullptr;
    EXPECT_EQ(AudioAddress(), nullptr);
    iSound* s = sound();
    EXPECT_EQ(errors(), std::vector<std::string>{"Sound::00 Couldn't access the Audio Coordinator"});
    s->Delete();
    // Deleting needs the coordinator too, to leave its list, and reports under a different number
    // from creation.
    EXPECT_EQ(errors().back(), "Sound::90 Couldn't access the Audio Coordinator");
}

TEST_F(SoundTest, CoordinatorDeletesTheSoundsStillRegistered) {
    for (int i = 0; i < 3; ++i) sound(true, true);
    audio->render(1000);
    EXPECT_EQ(platform::nullAudio().mixer()->voiceCount(), 3);
    audio->Delete();
    audio = nullptr;
    // No test code deletes the three sounds, so their voices can only have gone with the
    // coordinator. The empty error list shows that they could still reach it while being deleted;
    // otherwise each would report Sound::90.
    EXPECT_EQ(platform::nullAudio().mixer()->voiceCount(), 0);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace audiotest
