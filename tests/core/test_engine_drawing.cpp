// The frame loop draws only what changed: a still scene is presented once, and every kind of change
// (a component's, an exposed or resized window, activation, reconfiguration) brings exactly one more
// picture, while the updates run at their pace throughout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EngineFactories.h"
#include "core/iEngine.h"
#include "render/PictureRevision.h"
#include "tests/core/test_engine_fakes.h"

using fakes::count;
using fakes::EngineTest;
using fakes::world;

namespace {

constexpr int FRAMES = 20;
const char* const presented = "display.endDrawFrame";

// Closes the window after FRAMES design updates; `event` runs at the 10th.
void runWith(platform::NullWindowing& windowing, std::function<void()> event) {
    world().onDesignUpdate = [&windowing, event](int n) {
        if (n == FRAMES / 2 && event) event();
        if (n == FRAMES) windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
}

class EngineDrawing : public EngineTest {
public:
    void pressKey(std::uintptr_t key) { press(key); }
};

TEST_F(EngineDrawing, AStillSceneIsPresentedOnceWhileItsUpdatesGoOn) {
    start();
    runWith(windowing, nullptr);
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), FRAMES);
    EXPECT_EQ(count("hud.update"), FRAMES);
    EXPECT_EQ(count("audio.render"), FRAMES);
    EXPECT_EQ(count("display.beginDrawFrame"), 1);
    EXPECT_EQ(count("scene.render(true)"), 1);
    EXPECT_EQ(count("hud.render"), 1);
    EXPECT_EQ(count(presented), 1);
}

TEST_F(EngineDrawing, AProgramThatAsksForItHasEveryFramePresented) {
    engineFactories().drawEveryFrame = true;
    start();
    runWith(windowing, nullptr);
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count(presented), FRAMES);
}

TEST_F(EngineDrawing, SeveralChangesBetweenTwoFramesMakeOnePicture) {
    start();
    runWith(windowing, [] {
        for (int i = 0; i < 5; ++i) pictureChanged();
    });
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count(presented), 2);
}

struct Change {
    const char* name;
    std::function<void(EngineDrawing&, platform::NullWindowing&)> make;
};

class EachChange : public EngineDrawing, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, IsPresentedExactlyOnce) {
    start();
    runWith(windowing, [this] { GetParam().make(*this, windowing); });
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), FRAMES);
    // The first picture, then the one that shows the change.
    EXPECT_EQ(count(presented), 2);
    EXPECT_EQ(count("display.beginDrawFrame"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EachChange,
    ::testing::Values(
        Change{"SomethingThatShows", [](EngineDrawing&, platform::NullWindowing&) { pictureChanged(); }},
        Change{"SomethingMoved", [](EngineDrawing&, platform::NullWindowing&) { placementChanged(); }},
        Change{"ExposedWindow",
               [](EngineDrawing&, platform::NullWindowing& w) { w.inject(w.lastWindow(), platform::messagePaint); }},
        Change{"ResizedWindow",
               [](EngineDrawing&, platform::NullWindowing& w) { w.resizeClient(w.lastWindow(), {640, 480}); }},
        Change{"ActivationLostAndRegained",
               [](EngineDrawing&, platform::NullWindowing& w) {
                   w.inject(w.lastWindow(), platform::messageActivateApp, 0);
                   w.inject(w.lastWindow(), platform::messageActivateApp, 1);
               }},
        Change{"Reconfiguration", [](EngineDrawing& t, platform::NullWindowing&) { t.pressKey(platform::keyF1); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Time passes only while the loop sleeps, as in a real run; the display refreshes 60 times a second.
class QuietLoop : public EngineDrawing {
protected:
    void SetUp() override {
        EngineDrawing::SetUp();
        clock.step = 0;
        windowing.refresh = 60;
    }
};

TEST_F(QuietLoop, AfterASecondWithoutAChangeTheLoopLooksInTenTimesASecond) {
    windowing.onTimedWait = [this](std::uint32_t ms) { clock.time += ms; };
    start();
    world().onDesignUpdate = [&](int n) {
        if (n == 100) windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    const auto& at = world().frameTimes;
    ASSERT_EQ(at.size(), 100u);
    const int quietFrom = at.front() + 1000;
    for (std::size_t i = 1; i < at.size(); ++i) {
        const int gap = at[i] - at[i - 1];
        if (at[i - 1] < quietFrom)
            EXPECT_LE(gap, 17) << "frame " << i << " at the display's pace";
        else
            EXPECT_EQ(gap, 100) << "frame " << i << " of a still scene";
    }
    EXPECT_EQ(count(presented), 1);
}

TEST_F(QuietLoop, AnEventEndsTheQuietAtOnceAndAChangeIsDrawnAtTheDisplaysPace) {
    int quietWaits = 0;
    windowing.onTimedWait = [&](std::uint32_t ms) {
        if (ms > 17 && ++quietWaits == 2) {
            // A key goes down 10 ms into a quiet wait: the event wakes the loop, nothing else comes.
            clock.time += 10;
            return;
        }
        clock.time += ms;
    };
    start();
    int woken = -1;
    world().onDesignUpdate = [&](int n) {
        if (quietWaits == 2 && woken < 0) {
            woken = n;
            pictureChanged();  // the key's action shows
        }
        if (woken > 0 && n == woken + 3) windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    ASSERT_GT(woken, 0);
    const auto& at = world().frameTimes;
    // The frame after the wake comes at most one refresh after the one before the quiet wait, not 100 ms.
    EXPECT_LE(at[woken - 1] - at[woken - 2], 17);
    for (int i = woken; i < woken + 3; ++i) EXPECT_LE(at[i] - at[i - 1], 17) << "frame " << i;
    EXPECT_EQ(count(presented), 2);
}

}  // namespace
