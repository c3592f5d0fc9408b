// The showcase's sounds headless: where they are, what their actions do, what their heads-up states
// show, and what the mixed output holds (each slot plays a tone of its own pitch).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/Segment.h"
#include "audio/Sound.h"
#include "platform/null/NullAudio.h"
#include "scene/iObject.h"
#include "showcase/ShowcaseFixture.h"
#include "showcase/ShowcasePlaces.h"
#include "showcase/ShowcaseTones.h"

namespace {

using namespace showcase;
using namespace showcasetest;

class ShowcaseSoundTest : public ShowcaseTest {
protected:
    StagePlatform installBackends() override {
        writeSlotTones("resources/audio");
        return ShowcaseTest::installBackends();
    }

    Sound* sound(int slot) const { return static_cast<Sound*>(design->sounds()->slot[slot]); }
    static bool running(const iSound* s) {
        const platform::SourceVoice* v = static_cast<Segment*>(static_cast<const Sound*>(s)->playing())->voice();
        return v && v->state().running;
    }
    // The state texts of the five slots and of the cloned left sound.
    std::vector<std::string> states() const {
        std::vector<std::string> all;
        for (const iText* t : design->soundIndicators().slot) all.push_back(shown(t));
        all.push_back(shown(design->soundIndicators().clonedLeft));
        return all;
    }
    // The next tenth of a second of output: each slot's tone level in the left and the right channel.
    struct Heard {
        double left[TONES], right[TONES];
    };
    Heard listen() {
        const std::vector<std::int16_t> out = platform::nullAudio().render(TONE_RATE / 10);
        Heard h{};
        for (int t = 0; t < TONES; ++t) {
            h.left[t] = toneLevel(out, 0, TONE_HZ[t]);
            h.right[t] = toneLevel(out, 1, TONE_HZ[t]);
        }
        return h;
    }
    static bool sounds(const Heard& h, int tone) { return h.left[tone] + h.right[tone] > 100; }
    static bool silent(const Heard& h, int tone) { return h.left[tone] + h.right[tone] < 5; }
};

void expectNear(Vector p, Vector want) {
    EXPECT_NEAR(p.x, want.x, 1e-4f);
    EXPECT_NEAR(p.y, want.y, 1e-4f);
    EXPECT_NEAR(p.z, want.z, 1e-4f);
}

TEST_F(ShowcaseSoundTest, SlotsPlayTheirFilesFromTheirPlacesAndTheContinuousOnesStartAtOnce) {
    EXPECT_EQ(states(), (std::vector<std::string>{"o", "o", "o", "o", "o", "-"}));
    frame();
    EXPECT_EQ(states(), (std::vector<std::string>{"+", "o", "+", "+", "+", "-"}));
    EXPECT_EQ(audio->places(), SOUND_SLOTS);
    const int kinds[SOUND_SLOTS] = {2, 2, 0, 1, 1};
    for (int s = 0; s < SOUND_SLOTS; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(narrow(sound(s)->fileName()), SLOT_FILES[s]);
        EXPECT_EQ(sound(s)->soundKind(), kinds[s]);
        EXPECT_EQ(running(sound(s)), s != DISCRETE);
    }
    // The object sound rides at the right box's centre; the local ones face the middle with a cone.
    expectNear(sound(OBJECT)->position(), design->world().rightBox->position());
    expectNear(sound(LOCAL_LEFT)->position(), LOCAL_LEFT_AT);
    expectNear(sound(LOCAL_LEFT)->orientation('z'), {1, 0, 0});
    expectNear(sound(LOCAL_RIGHT)->position(), LOCAL_RIGHT_AT);
    expectNear(sound(LOCAL_RIGHT)->orientation('z'), {-1, 0, 0});
    EXPECT_EQ(sound(LOCAL_LEFT)->coneAngle(), LOCAL_CONE);
    EXPECT_EQ(sound(OBJECT)->coneAngle(), 360);

    // The camera looks in from the front: the background is the same in both ears, the sounds on the
    // right are louder on the right and the one on the left on the left.
    listen();  // their fades in
    const Heard h = listen();
    EXPECT_NEAR(h.left[BACKGROUND_TONE], h.right[BACKGROUND_TONE], 1);
    EXPECT_GT(h.left[BACKGROUND_TONE], 1000);
    EXPECT_TRUE(silent(h, DISCRETE_TONE));
    EXPECT_GT(h.right[RIGHT_TONE], 2 * h.left[RIGHT_TONE]);
    EXPECT_GT(h.right[OBJECT_TONE], 1.3 * h.left[OBJECT_TONE]);  // nearer the middle
    EXPECT_GT(h.left[LEFT_TONE], 2 * h.right[LEFT_TONE]);
    EXPECT_TRUE(sounds(h, RIGHT_TONE));
    EXPECT_TRUE(sounds(h, LEFT_TONE));
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShowcaseSoundTest, ToggleBackgroundSoundSwitchesItOffAndOnOncePerHalfSecond) {
    waitOutTheActivation();
    frame();
    press(ACTION_TOGGLE_BACKGROUND_SOUND);
    frame();
    EXPECT_EQ(shown(design->soundIndicators().slot[BACKGROUND]), "o");
    listen();  // what the mixer had before the stop
    EXPECT_TRUE(silent(listen(), BACKGROUND_TONE));
    run(480);  // held: no second switch within half a second
    EXPECT_EQ(shown(design->soundIndicators().slot[BACKGROUND]), "o");
    EXPECT_TRUE(silent(listen(), BACKGROUND_TONE));
    run(100);
    press(ACTION_TOGGLE_BACKGROUND_SOUND, false);
    EXPECT_EQ(shown(design->soundIndicators().slot[BACKGROUND]), "+");
    const Heard h = listen();
    EXPECT_TRUE(sounds(h, BACKGROUND_TONE));
    // The other slots never stopped.
    EXPECT_TRUE(sounds(h, RIGHT_TONE));
    EXPECT_EQ(states(), (std::vector<std::string>{"+", "o", "+", "+", "+", "-"}));
}

TEST_F(ShowcaseSoundTest, ExplosionSoundPlaysTheDiscreteSoundOnceForEachPress) {
    waitOutTheActivation();
    frame();
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        tap(ACTION_EXPLOSION_SOUND);
        EXPECT_EQ(shown(design->soundIndicators().slot[DISCRETE]), "+");
        EXPECT_TRUE(sounds(listen(), DISCRETE_TONE));
        // It plays out, and its state shows so two seconds after the press.
        for (int i = 0; i < 10; ++i) listen();
        EXPECT_TRUE(silent(listen(), DISCRETE_TONE));
        run(1960);
        EXPECT_EQ(shown(design->soundIndicators().slot[DISCRETE]), "+");
        run(60);
        EXPECT_EQ(shown(design->soundIndicators().slot[DISCRETE]), "o");
    }
    // Held, it plays again only once half a second has passed; each time from its start.
    press(ACTION_EXPLOSION_SOUND);
    frame();
    listen();
    run(300);
    EXPECT_TRUE(sound(DISCRETE)->isOn());
    listen();
    run(300);
    press(ACTION_EXPLOSION_SOUND, false);
    EXPECT_TRUE(sounds(listen(), DISCRETE_TONE));
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// A press while the sound still plays cuts it and plays it again from its start, from what was decoded
// at the first press: the file is not read again (here it is gone by then).
TEST_F(ShowcaseSoundTest, ExplosionSoundReplaysFromItsStartWithoutReadingTheFileAgain) {
    waitOutTheActivation();
    frame();
    tap(ACTION_EXPLOSION_SOUND);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(sounds(listen(), DISCRETE_TONE)) << i;
    std::filesystem::remove(std::filesystem::path("resources/audio") / SLOT_FILES[DISCRETE]);
    run(600);
    tap(ACTION_EXPLOSION_SOUND);
    // Continued, it would end after three more tenths; restarted, it lasts a whole second again.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(sounds(listen(), DISCRETE_TONE)) << i;
    for (int i = 0; i < 2; ++i) listen();
    EXPECT_TRUE(silent(listen(), DISCRETE_TONE));
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShowcaseSoundTest, CloneLeftSoundMakesOnePlayingCopyWithItsOwnState) {
    frame();
    tap(ACTION_CLONE_LEFT_SOUND);
    const iSound* clone = design->sounds()->clone;
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(audio->places(), SOUND_SLOTS + 1);
    frame();  // the copy starts at the frame after it was made, as the left one was on
    EXPECT_TRUE(running(clone));
    EXPECT_EQ(shown(design->soundIndicators().clonedLeft), "+");
    expectNear(clone->position(), LOCAL_LEFT_AT);
    EXPECT_EQ(clone->coneAngle(), LOCAL_CONE);
    EXPECT_EQ(static_cast<const Sound*>(clone)->soundKind(), 0);

    run(1000);
    tap(ACTION_CLONE_LEFT_SOUND);
    EXPECT_EQ(audio->places(), SOUND_SLOTS + 1) << "one copy only";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
