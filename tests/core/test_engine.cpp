// The engine on the headless window backend, with recording components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "app/ProgramInstall.h"
#include "core/Engine.h"
#include "core/EngineAddress.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "render/PictureRevision.h"
#include "tests/core/test_engine_fakes.h"

using fakes::count;
using fakes::EngineTest;
using fakes::only;
using fakes::slice;
using fakes::world;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The full journal of one drawn frame: input is read first, then the design and the parts that
// depend on it are updated, then the picture is drawn and last the sound is played. The scene is
// rendered twice, with true before alpha blending is turned on and with false while it is on.
// Blending is off again before the heads up display is drawn.
const std::vector<std::string> frame = {
    "keyboard.update",       "mouse.update",         "joystick.update",          "design.update",
    "viewing.update",        "audio.update",         "lighting.update",          "hud.update",
    "display.beginDrawFrame", "scene.render(true)",   "display.alphaBlend(true)", "scene.render(false)",
    "display.alphaBlend(false)", "display.beginDrawHUD", "hud.render",           "display.endDrawFrame",
    "soundCard.update",      "audio.render",
};

// What losing activation does, with the input devices last. The design and the viewing have no
// step here although both are restored later.
const std::vector<std::string> suspension = {
    "hud.suspend",     "audio.suspend",    "lighting.suspend", "scene.suspend",
    "display.suspend", "joystick.suspend", "mouse.suspend",    "keyboard.suspend",
};

// Not the suspension read backwards: the input devices and the display come first, the scene has
// no step of its own, and the audio comes last. Keep both lists in step with the engine, since the
// tests compare them entry by entry.
const std::vector<std::string> restoration = {
    "keyboard.restore", "mouse.restore", "joystick.restore", "display.restore", "lighting.restore",
    "viewing.restore",  "hud.restore",   "design.restore",   "audio.restore",
};

// Ends the loop with Esc once the design has run `frames` updates.
void escapeAfter(platform::NullWindowing& windowing, int frames) {
    // The updates are counted from 1. The key is injected from inside an update, and the frame
    // under way still runs to its end before the loop acts on it. This takes the place of any hook
    // set earlier, so a test that needs more has to wrap it.
    world().onDesignUpdate = [&windowing, frames](int n) {
        if (n == frames) windowing.inject(windowing.lastWindow(), platform::messageKeyDown, platform::keyEscape);
    };
}

TEST_F(EngineTest, CreatesTheComponentsInOrderAndDestroysThemInTheirOwnOrder) {
    start();
    // Picks just these names out of the journal, so other entries between them do not matter, only
    // their order.
    EXPECT_THAT(only({"create.userDialog", "create.window", "create.keyboard", "create.mouse", "create.joystick",
                      "create.display", "create.soundCard", "create.scene", "create.viewing", "create.lighting",
                      "create.audio", "create.hud", "create.design"}),
                ElementsAre("create.userDialog", "create.window", "create.keyboard", "create.mouse",
                            "create.joystick", "create.display", "create.soundCard", "create.scene",
                            "create.viewing", "create.lighting", "create.audio", "create.hud", "create.design"));
    // Nothing is created after the dialog has run.
    EXPECT_EQ(slice("create.design", 2)[1], "dialog.configure");

    // The components go in exactly the reverse of the order they were created in: the design, made
    // last, goes first and the dialog, made first, goes last. A component can therefore still use
    // those made before it while it is being deleted.
    engine->Delete();
    EXPECT_EQ(EngineAddress(), nullptr);
    EXPECT_THAT(slice("design.Delete", 13),
                ElementsAre("design.Delete", "hud.Delete", "audio.Delete", "lighting.Delete", "viewing.Delete",
                            "scene.Delete", "soundCard.Delete", "display.Delete", "joystick.Delete",
                            "mouse.Delete", "keyboard.Delete", "window.Delete", "dialog.Delete"));
    EXPECT_EQ(windowing.windowCount(), 0);
}

TEST_F(EngineTest, StartUpConfiguresCreatesTheWindowSetsUpAndInitializes) {
    start();
    // The thirteen steps must follow one another with nothing between them. The window is set up
    // before the devices, and it is activated only when everything has been initialized.
    EXPECT_THAT(slice("dialog.configure", 13),
                ElementsAre("dialog.configure", "display.configure", "window.setup", "mouse.setup",
                            "joystick.setup", "keyboard.setup", "display.setup", "soundCard.setup",
                            "design.initialize", "viewing.initialize", "hud.initialize", "audio.initialize",
                            "window.activate"));
    EXPECT_TRUE(engine->isActive());
    EXPECT_EQ(windowing.windowCount(), 1);
    EXPECT_THAT(logLines(), IsEmpty());
}

TEST_F(EngineTest, ASecondCreateEngineReturnsTheSameEngine) {
    start();
    // The second call must hand back the engine that exists; a second set of components would show
    // as another "create.design".
    EXPECT_EQ(CreateEngine(nullptr, platform::showNormal, context), engine);
    EXPECT_EQ(EngineAddress(), engine);
    EXPECT_EQ(count("create.design"), 1);
}

TEST_F(EngineTest, InterrogateAsksTheDisplayThenTheJoystickAndReturnsTheJoysticksAnswer) {
    start();
    // Drops what start-up wrote, so the journal holds the interrogation alone.
    world().journal.clear();
    // Only the joystick is made to answer no, so the false below can be told to come from it.
    world().joystickInterrogate = false;
    EXPECT_FALSE(engine->interrogate(nullptr));
    EXPECT_THAT(world().journal, ElementsAre("display.interrogate", "joystick.interrogate"));
}

TEST_F(EngineTest, CancelledDialogLeavesNoWindowAndRunReturnsZeroAtOnce) {
    // The answers are used up one for each time the dialog runs; here the first is a cancel.
    world().dialogAnswers = {false};
    start();
    EXPECT_FALSE(engine->isActive());
    EXPECT_EQ(windowing.lastWindow(), nullptr);
    EXPECT_EQ(count("display.configure"), 0);
    // No window exists to receive a message, so a loop that waited for one would never end. The
    // count of waits below must stay at 0.
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), 0);
    EXPECT_EQ(count("window.wait"), 0);
    EXPECT_THAT(logLines(), IsEmpty());
}

// One component fails during start-up: what is reported, whether start-up goes on and whether the
// engine ends active.
struct StartUpFault {
    // Also used as the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Runs before start-up. It is given the window backend because a window failure is set there,
    // while the other faults are set in the shared world of fakes.
    std::function<void(platform::NullWindowing&)> inject;
    // The log lines in order. The last one is the engine's own, and it is the one repeated in the
    // message box when there is one.
    std::vector<std::string> reported;
    bool active;
    const char* lastStep;  // the last set-up step that runs
    bool box = false;      // the stopping failure is also shown in a message box (a window exists)
};

void PrintTo(const StartUpFault& fault, std::ostream* os) { *os << fault.name << " fails"; }

// The fixture is already a googletest fixture, so only the parameter is added; TestWithParam would
// bring in the test base a second time.
class StartUpFaults : public EngineTest, public ::testing::WithParamInterface<StartUpFault> {};

TEST_P(StartUpFaults, AreReportedAndStopStartUpOnlyWhereTheyMust) {
    const StartUpFault& fault = GetParam();
    fault.inject(windowing);
    start();
    EXPECT_THAT(logLines(), ElementsAreArray(fault.reported));
    EXPECT_EQ(engine->isActive(), fault.active);
    // Asked of the concrete class, so the interface pointer is cast first.
    EXPECT_EQ(static_cast<Engine*>(engine)->startFailed(), !fault.active);
    EXPECT_EQ(count(fault.lastStep), 1);
    // Only a failure that stops start-up is put in front of the user, and only where a window can
    // carry it.
    if (fault.box) {
        ASSERT_EQ(windowing.boxes.size(), 1u);
        // Widens the line character by character, which holds for the plain ASCII messages used
        // here.
        EXPECT_EQ(windowing.boxes[0].text, std::wstring(fault.reported.back().begin(), fault.reported.back().end()));
    } else {
        EXPECT_THAT(windowing.boxes, IsEmpty());
    }
    if (fault.active) {
        // A fault that start-up got over must leave an engine that really works, so one frame is
        // run to prove it.
        escapeAfter(windowing, 1);
        EXPECT_EQ(engine->run(), 0);
        EXPECT_EQ(count("design.update"), 1);
    } else {
        EXPECT_EQ(count("design.initialize"), 0);
        EXPECT_EQ(count("window.activate"), 0);
        // After a failed start run still returns 0 and draws nothing, so its result does not tell
        // a failure from a normal end; startFailed does.
        EXPECT_EQ(engine->run(), 0);
        EXPECT_EQ(count("design.update"), 0);
    }
}

// A mouse or joystick that fails is reported, and start-up goes on to its last initialization. The
// window, keyboard, display and sound card stop it at the step named. A failed window gives two
// lines, its own and then the engine's, and no message box, as there is no window to carry one.
INSTANTIATE_TEST_SUITE_P(
    Engine, StartUpFaults,
    ::testing::Values(
        StartUpFault{"Window", [](platform::NullWindowing& w) { w.failCreate = true; },
                     {"Window::10 Failed to create application window",
                      "Engine::10 Failed to setup the Window Component"},
                     false, "window.setup"},
        StartUpFault{"Mouse", [](platform::NullWindowing&) { world().mouseSetup = false; },
                     {"Engine::11 Failed to setup the Mouse Component"}, true, "audio.initialize"},
        StartUpFault{"Joystick", [](platform::NullWindowing&) { world().joystickSetup = false; },
                     {"Engine::12 Failed to setup the Joystick Component"}, true, "audio.initialize"},
        StartUpFault{"Keyboard", [](platform::NullWindowing&) { world().keyboardSetup = false; },
                     {"Engine::13 Failed to setup the Keyboard Component"}, false, "keyboard.setup", true},
        StartUpFault{"Display", [](platform::NullWindowing&) { world().displaySetup = false; },
                     {"Engine::14 Failed to set up the GraphicsCard Component"}, false, "display.setup", true},
        StartUpFault{"SoundCard", [](platform::NullWindowing&) { world().soundCardSetup = false; },
                     {"Engine::15 Failed to set up the Sound Card Component"}, false, "soundCard.setup", true}),
    [](const ::testing::TestParamInfo<StartUpFault>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AFrameUpdatesThenDrawsThenPlaysInOrder) {
    start();
    // Sets the hook that ends the loop; the next statement wraps it and keeps a copy, taken before
    // the new hook replaces it, so the wrapper calls the old hook and not itself.
    escapeAfter(windowing, 3);
    // Something that shows changes in every frame, so every frame is drawn.
    world().onDesignUpdate = [escape = world().onDesignUpdate](int n) {
        pictureChanged();
        escape(n);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), 3);
    // The last argument of slice picks the occurrence, so each of the three frames is compared in
    // full, the one in which Esc was injected included.
    for (std::size_t n = 1; n <= 3; ++n) EXPECT_THAT(slice("keyboard.update", frame.size(), n), ElementsAreArray(frame));
    // The activation posted at the end of start-up restores the engine just before the first frame.
    auto restoredThenFrame = slice("keyboard.restore", restoration.size() + 1);
    // The slice was taken one entry longer than the restoration to see what follows it. That entry
    // is removed before the rest is compared.
    EXPECT_EQ(restoredThenFrame.back(), "keyboard.update");
    restoredThenFrame.pop_back();
    EXPECT_THAT(restoredThenFrame, ElementsAreArray(restoration));
}

TEST_F(EngineTest, FramesAreNeverLessThanFiveMillisecondsApartAlsoAcrossTheWrap) {
    // Start just below the wrap of the 32-bit counter, one millisecond per reading, on a display that
    // refreshes faster than frames may come.
    clock.time = 0xFFFFFFE0u;
    // A display at 1000 Hz would allow a frame each millisecond, so the five millisecond limit is
    // what decides here.
    windowing.refresh = 1000;
    start();
    escapeAfter(windowing, 30);
    EXPECT_EQ(engine->run(), 0);
    const auto& times = world().frameTimes;
    ASSERT_EQ(times.size(), 30u);
    bool wrapped = false;
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The difference is taken in 32 bits without sign, so it stays right when the counter
        // starts again: from 0xFFFFFFFE to 3 gives 5.
        auto before = static_cast<std::uint32_t>(times[i - 1]);
        auto after = static_cast<std::uint32_t>(times[i]);
        EXPECT_GE(after - before, 5u) << "frames " << i - 1 << " and " << i;
        EXPECT_LE(after - before, 6u) << "the loop skipped frames it could have run";
        wrapped = wrapped || after < before;
    }
    // Makes sure the run really crossed the wrap. The clock starts 32 ms below it, and 30 frames
    // at 5 ms or more take at least 145 ms.
    EXPECT_TRUE(wrapped);
}

// Frames come no more often than the display refreshes, a whole second's worth in exactly a second;
// a display that does not say is taken to refresh 60 times a second.
class FrameRates : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameRates, FollowTheDisplaysRefresh) {
    const int hertz = GetParam();
    windowing.refresh = hertz;
    // The rate that the checks expect; 0 stands for a display that does not say.
    const int rate = hertz > 0 ? hertz : 60;
    start();
    // One frame more than the rate, because 61 frames enclose the 60 gaps that make up a second.
    escapeAfter(windowing, rate + 1);
    EXPECT_EQ(engine->run(), 0);
    const auto& times = world().frameTimes;
    ASSERT_EQ(times.size(), static_cast<std::size_t>(rate + 1));
    for (std::size_t i = 1; i < times.size(); ++i) {
        std::uint32_t gap = static_cast<std::uint32_t>(times[i]) - static_cast<std::uint32_t>(times[i - 1]);
        // A gap is a whole number of milliseconds on either side of the true one: 16 or 17 at 60
        // Hz, 13 or 14 at 75 Hz, 6 or 7 at 144 Hz.
        EXPECT_GE(gap, 1000u / rate) << "frames " << i - 1 << " and " << i;
        EXPECT_LE(gap, 1000u / rate + 1) << "frames " << i - 1 << " and " << i;
    }
    // The rounding must not add up. At 60 Hz a fixed gap of 16 would give 960 and one of 17 would
    // give 1020; 20 gaps of 16 and 40 of 17 give 1000.
    EXPECT_EQ(times.back() - times.front(), 1000);
}

// Test names may not be empty or hold signs, so the rate becomes "60Hz" and 0 becomes "Unknown".
INSTANTIATE_TEST_SUITE_P(Engine, FrameRates, ::testing::Values(0, 60, 75, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? std::to_string(info.param) + "Hz" : std::string("Unknown");
                         });

TEST_F(EngineTest, BetweenFramesTheLoopSleepsUntilTheNextIsDue) {
    // Time passes only while the loop sleeps: a loop that polled instead would never get a frame.
    clock.step = 0;
    // A timed sleep moves the clock by exactly what was asked for, so the sleeps listed below are
    // also the gaps between frames.
    windowing.onTimedWait = [this](std::uint32_t ms) { clock.time += ms; };
    windowing.refresh = 60;
    start();
    escapeAfter(windowing, 10);
    EXPECT_EQ(engine->run(), 0);
    // The pattern 16, 17, 17 adds up to 50 ms, which is three frames at 60 Hz: they fall due at
    // 16, 33 and 50 ms after the first.
    ASSERT_EQ(world().frameTimes.size(), 10u);
    // One sleep before each frame, for the whole gap: 5 ms after the restore, then the refresh's.
    EXPECT_THAT(windowing.timedWaits, ElementsAre(5u, 16u, 17u, 17u, 16u, 17u, 17u, 16u, 17u, 17u));
    // The wait without a time limit belongs to the suspended state and must not be used while
    // frames are due.
    EXPECT_EQ(windowing.waits, 0);
}

// Offscreen (a screenshot), the program does not keep a display's pace: a frame that drew is followed by
// the next without a sleep, its clock moved on by the display's frame at once, so what moves with time
// moves as on screen; a frame that drew nothing still waits, so a still picture costs no spinning.
TEST_F(EngineTest, UnpacedAFrameThatDrewIsFollowedAtOnceAndOneThatDidNotWaits) {
    Program offscreen;
    offscreen.run.screenshot = "shot.png";
    ProgramInstall unpaced(offscreen, engineFactories());
    clock.step = 0;
    windowing.onTimedWait = [this](std::uint32_t ms) { clock.time += ms; };
    windowing.refresh = 60;
    start();
    world().onDesignUpdate = [&](int n) {
        if (n <= 5) pictureChanged();
        if (n == 8) windowing.inject(windowing.lastWindow(), platform::messageKeyDown, platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    const auto& times = world().frameTimes;
    ASSERT_EQ(times.size(), 8u);
    // The sleep after start-up, then one after each of frames 6 and 7, which showed nothing new.
    ASSERT_EQ(windowing.timedWaits.size(), 3u);
    EXPECT_EQ(windowing.timedWaits[0], 5u);
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_GE(times[i] - times[i - 1], 16) << "frame " << i + 1;
        EXPECT_LE(times[i] - times[i - 1], 17) << "frame " << i + 1;
    }
    EXPECT_GE(times[6] - times[5], 16);
    EXPECT_GE(times[7] - times[6], 16);
}

TEST_F(EngineTest, AMessageWakesTheSleepingLoopAtOnce) {
    // Reading the clock does not move it, so only the sleeps below let time pass.
    clock.step = 0;
    windowing.refresh = 60;
    start();
    int woken = 0;
    windowing.onTimedWait = [&](std::uint32_t ms) {
        // The user closes the window halfway through the first sleep after a frame.
        if (!world().frameTimes.empty() && woken++ == 0) {
            // Only half the time has gone by, so no further frame is due when the loop wakes up.
            clock.time += ms / 2;
            windowing.inject(windowing.lastWindow(), platform::messageClose);
            return;
        }
        clock.time += ms;
    };
    EXPECT_EQ(engine->run(), 0);
    // One frame and one sleep after it: the loop neither slept out the rest nor drew again before
    // it dealt with the close message.
    EXPECT_EQ(world().frameTimes.size(), 1u);
    EXPECT_EQ(woken, 1);
}

TEST_F(EngineTest, LosingAndRegainingActivationSuspendsAndRestoresInOrder) {
    start();
    int updatesWhenSuspended = -1;
    world().onDesignUpdate = [&](int n) {
        if (n == 2) {
            // Activation lost during the second update; the engine suspends once that frame is
            // over.
            windowing.inject(windowing.lastWindow(), platform::messageActivateApp, 0);
            // While suspended the loop waits; the user comes back, then closes the window.
            windowing.onWait = [&] {
                // Taken while the engine waits, so it shows how far the loop had come by then and
                // that no frame ran in between.
                updatesWhenSuspended = static_cast<int>(world().frameTimes.size());
                windowing.onWait = nullptr;
                windowing.inject(windowing.lastWindow(), platform::messageActivateApp, 1);
            };
        }
        if (n == 4) windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(updatesWhenSuspended, 2);
    EXPECT_EQ(windowing.waits, 1);
    EXPECT_THAT(slice("hud.suspend", suspension.size()), ElementsAreArray(suspension));
    // Spans the suspension, one entry for the wait and the restoration, so that anything the
    // engine did between them would show.
    auto afterSuspension = slice("hud.suspend", suspension.size() + 1 + restoration.size());
    EXPECT_EQ(afterSuspension[suspension.size()], "window.wait");
    EXPECT_THAT(std::vector<std::string>(afterSuspension.begin() + suspension.size() + 1, afterSuspension.end()),
                ElementsAreArray(restoration));
    // Two updates before the suspension and two after it, the last of them closing the window.
    EXPECT_EQ(count("design.update"), 4);
}

// The window posts an activation at the end of start-up and the system follows with its own focus gain:
// only the first restores. The next restore needs a suspend before it.
TEST_F(EngineTest, RepeatedActivationRestoresOnceUntilTheNextSuspend) {
    start();
    world().onDesignUpdate = [&](int n) {
        WindowHandle w = windowing.lastWindow();
        if (n == 1) {
            // The engine was already restored before this first frame, so neither of these two may
            // restore it again.
            windowing.inject(w, platform::messageActivateApp, 1);
            windowing.inject(w, platform::messageActivateApp, 1);
        }
        if (n == 2) {
            // A suspend and two activations in a row: the first activation restores, the second
            // finds nothing to do.
            windowing.inject(w, platform::messageActivateApp, 0);
            windowing.inject(w, platform::messageActivateApp, 1);
            windowing.inject(w, platform::messageActivateApp, 1);
        }
        if (n == 3) windowing.inject(w, platform::messageKeyDown, platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), 3);
    // One restore from start-up and one after the suspend, out of five activations in all.
    EXPECT_EQ(count("keyboard.restore"), 2);
    EXPECT_EQ(count("display.restore"), 2);
    EXPECT_EQ(count("hud.suspend"), 1);
}

TEST_F(EngineTest, F1SuspendsReconfiguresAndRecreatesTheWindow) {
    start();
    // Kept so that the window after the reconfiguration can be told from this one.
    WindowHandle first = windowing.lastWindow();
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);

    // The expected journal is put together from the suspension, the steps of the reconfiguration
    // and the restoration. Old resources are released, the window last, before the display is
    // configured again. The setup steps then come in start-up's order, but without the sound card,
    // and the components are reset where start-up initialized them.
    std::vector<std::string> expected = suspension;
    for (const char* step : {"dialog.configure", "hud.release", "scene.release", "display.release", "window.release",
                             "display.configure", "window.setup", "mouse.setup", "joystick.setup", "keyboard.setup",
                             "display.setup", "design.reset", "viewing.reset", "hud.reset", "audio.reset",
                             "window.activate"})
        expected.push_back(step);
    expected.insert(expected.end(), restoration.begin(), restoration.end());
    EXPECT_THAT(slice("hud.suspend", expected.size()), ElementsAreArray(expected));

    // The sound card and the lighting are not touched; the old window is gone, a new one shown.
    EXPECT_EQ(count("soundCard.setup"), 1);
    EXPECT_EQ(count("lighting.suspend"), 1);
    // The old handle must be dead and the last window a different one, so nothing may hold on to a
    // handle across a reconfiguration.
    EXPECT_FALSE(windowing.isWindow(first));
    EXPECT_NE(windowing.lastWindow(), first);
    EXPECT_EQ(windowing.window(windowing.lastWindow())->showCommand, platform::show);
    EXPECT_EQ(count("design.update"), 2);
}

TEST_F(EngineTest, F1ThenCancelStaysSuspendedAndIgnoresSizeMessages) {
    // The first answer lets start-up through, the second cancels the dialog that F1 opens.
    world().dialogAnswers = {true, false};
    start();
    // A mark that a handled size message would overwrite with the new width.
    context->setInt(WINDOW_WIDTH, 123);
    int waited = 0;
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
    };
    windowing.onWait = [&] {
        // Nothing has run since the reconfiguration was cancelled: no frame, no restore.
        ++waited;
        // The first wait brings a size message, the second ends the loop. Two waits in all also
        // show that the size message alone did not set the engine going again.
        if (waited == 1) windowing.resizeClient(windowing.lastWindow(), {640, 480});
        if (waited == 2) windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(waited, 2);
    EXPECT_FALSE(engine->isActive());
    EXPECT_EQ(count("design.update"), 1);
    EXPECT_EQ(count("dialog.configure"), 2);
    // The dialog is asked before anything is released, so a cancel leaves the old window and its
    // resources in place.
    EXPECT_EQ(count("hud.release"), 0);
    EXPECT_EQ(count("window.resize"), 0);
    EXPECT_EQ(count("display.resize"), 0);
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 123);
}

TEST_F(EngineTest, ASizeMessageWhileActiveResizesTheWindowThenTheDisplay) {
    // What the window's borders add to the client area, in width and height.
    windowing.frame = {10, 20};
    start();
    world().onDesignUpdate = [&](int n) {
        if (n == 1) windowing.resizeClient(windowing.lastWindow(), {640, 480});
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    // The context holds the size of the whole window, not of its client area: 640 + 10 is 650 and
    // 480 + 20 is 500.
    EXPECT_EQ(context->getInt(WINDOW_WIDTH), 650);
    EXPECT_EQ(context->getInt(WINDOW_HEIGHT), 500);
    EXPECT_EQ(count("display.resize"), 1);
}

TEST_F(EngineTest, AWindowFailureDuringReconfigurationIsReportedAndEndsTheProgram) {
    start();
    world().onDesignUpdate = [&](int n) {
        if (n == 1) {
            press(platform::keyF1);
            // Set only now, as the window made at start-up had to succeed; the next one, made
            // after F1, fails.
            windowing.failCreate = true;
        }
    };
    // No window is left to bring a message: the loop must end without waiting for one, as a failure.
    EXPECT_EQ(engine->run(), 1);
    // A wait here would never end, so the loop has to notice for itself that the engine can't go
    // on.
    EXPECT_EQ(windowing.waits, 0);
    EXPECT_THAT(logLines(), ElementsAre("Window::10 Failed to create application window",
                                        "Engine::80 Failed to setup the Window Component"));
    EXPECT_FALSE(engine->isActive());
    // One call, from start-up: the reconfiguration stops at the window and does not go on to the
    // devices.
    EXPECT_EQ(count("mouse.setup"), 1);
    EXPECT_EQ(count("design.update"), 1);
}

// Esc and a close request from the window's frame both end the loop with exit code 0.
class Closing : public EngineTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(Closing, EndsRunWithZero) {
    start();
    world().onDesignUpdate = [&](int n) {
        // Acts in the second update only, so the loop is shown to run on before the request and to
        // stop after that frame.
        if (n != 2) return;
        if (GetParam() == platform::messageKeyDown)
            press(platform::keyEscape);
        else
            windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), 2);
    // Both ways of closing must also destroy the window, not just leave the loop.
    EXPECT_EQ(windowing.windowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, Closing, ::testing::Values(platform::messageKeyDown, platform::messageClose),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return std::string(info.param == platform::messageKeyDown ? "Escape" : "Close");
                         });

}  // namespace
