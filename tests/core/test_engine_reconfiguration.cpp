// F1 on the engine: the real configuration dialog with a scripted user, a held key, and the
// reconfigurations that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ProgramInstall.h"
#include "core/Actions.h"
#include "core/DialogTemplate.h"
#include "core/EngineFactories.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "core/iUserDialog.h"
#include "platform/null/NullDialog.h"
#include "tests/core/test_engine_fakes.h"

using fakes::count;
using fakes::EngineTest;
using fakes::world;
using platform::NullDialog;
using ::testing::ElementsAre;

namespace {

constexpr int actionHud = ACTION_TOGGLE_HUD, keyG = 6;

class Reconfiguration : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::useDialogs(&dialogs);
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::useDialogs(nullptr);
    }
    // While the dialog is open, the user switches to another program and back; the dialog serves the
    // application window's messages meanwhile.
    void switchAwayAndBack() {
        WindowHandle application = windowing.lastWindow();
        windowing.inject(application, platform::messageActivateApp, 0);
        windowing.inject(application, platform::messageActivateApp, 1);
        platform::Message message;
        while (windowing.peekMessage(message)) windowing.dispatchMessage(message);
    }
    // The engine's dialog is the real one from here on.
    void realDialog() { engineFactories().userDialog = CreateUserDialog; }

    platform::NullDialogs dialogs;
};

TEST_F(Reconfiguration, TheDialogAsksTheDevicesWhenItOpensAndF1GoAppliesTheNewChoices) {
    realDialog();
    start();
    ASSERT_EQ(dialogs.runs.size(), 1u);
    // The lists were filled from what the devices found just before, then the choices applied.
    auto journal = world().journal;
    auto asked = std::find(journal.begin(), journal.end(), "display.interrogate");
    ASSERT_NE(asked, journal.end());
    EXPECT_EQ(asked[1], "joystick.interrogate");
    EXPECT_EQ(asked[2], "display.configure");
    EXPECT_TRUE(engine->isActive());

    dialogs.user = [](NullDialog& d) {
        d.choose(ACTION_LIST, actionHud);
        d.chooseText(KEY_LIST, L"G");
        d.press(REVERSE_Y_BOX);  // disabled without a controller: nothing happens
        d.press(GO_BUTTON);
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    ASSERT_EQ(dialogs.runs.size(), 2u);
    EXPECT_EQ(dialogs.runs[1].code, 1);
    EXPECT_EQ(context->boundKey(actionHud), keyG);
    EXPECT_EQ(context->getInt(CONTROLLER_FLAGS), 1);
    EXPECT_EQ(count("display.interrogate"), 2);
    EXPECT_EQ(count("design.reset"), 1);
    EXPECT_EQ(count("design.update"), 2);
}

// --no-dialog: start-up takes the defaults without showing the dialog, but F1 is a person asking for
// it, so it shows, and what was confirmed there applies.
TEST_F(Reconfiguration, WithoutTheDialogAtStartUpF1StillShowsIt) {
    realDialog();
    Program noDialog;
    noDialog.run.dialog = DialogPolicy::defaults;
    ProgramInstall unasked(noDialog, engineFactories());
    start();
    EXPECT_TRUE(dialogs.runs.empty());
    EXPECT_TRUE(engine->isActive());
    EXPECT_EQ(context->getInt(WINDOWED), 1);
    EXPECT_EQ(platform::dialogs(), &dialogs);

    dialogs.user = [](NullDialog& d) {
        d.choose(ACTION_LIST, actionHud);
        d.chooseText(KEY_LIST, L"G");
        d.press(GO_BUTTON);
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    ASSERT_EQ(dialogs.runs.size(), 1u);
    EXPECT_EQ(dialogs.runs[0].code, 1);
    EXPECT_EQ(context->boundKey(actionHud), keyG);
    EXPECT_EQ(count("design.reset"), 1);
}

TEST_F(Reconfiguration, F1ThenCancelChangesNothingAndTheEngineStaysSuspended) {
    realDialog();
    start();
    int bound = context->boundKey(actionHud);
    dialogs.user = [](NullDialog& d) {
        d.choose(ACTION_LIST, actionHud);
        d.chooseText(KEY_LIST, L"G");
        d.cancel();
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
    };
    windowing.onWait = [&] { windowing.inject(windowing.lastWindow(), platform::messageClose); };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(dialogs.runs.back().code, 0);
    EXPECT_EQ(context->boundKey(actionHud), bound);
    EXPECT_EQ(count("hud.release"), 0);
    EXPECT_EQ(count("design.update"), 1);
}

// The open dialog keeps serving the application window's messages. The user switches to another
// program and back while it is open: the engine is restored there, and once the new window and devices
// are set up, the activation that follows the reconfiguration must restore them again.
TEST_F(Reconfiguration, AnActivationWhileTheDialogIsOpenDoesNotSwallowTheOneAfterTheReset) {
    realDialog();
    start();
    dialogs.user = [&](NullDialog& d) {
        switchAwayAndBack();
        d.press(GO_BUTTON);
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    ASSERT_EQ(count("design.reset"), 1);
    auto after = fakes::slice("design.reset", 100);
    EXPECT_NE(std::find(after.begin(), after.end(), "display.restore"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "lighting.restore"), after.end());
}

// As above, but the new display cannot be set up: nothing may be drawn until a reset succeeds, even
// though the engine was restored while the dialog was open.
TEST_F(Reconfiguration, ADisplayLostAfterAnActivationDuringTheDialogStopsTheFrames) {
    realDialog();
    start();
    dialogs.user = [&](NullDialog& d) {
        switchAwayAndBack();
        world().displaySetup = false;
        d.press(GO_BUTTON);
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    windowing.onWait = [&] {
        EXPECT_FALSE(engine->isActive());
        windowing.inject(windowing.lastWindow(), platform::messageClose);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("design.update"), 1);
    EXPECT_EQ(windowing.waits, 1);
}

TEST_F(Reconfiguration, HoldingF1OpensOneDialog) {
    start();
    world().onDesignUpdate = [&](int n) {
        if (n == 1) {
            press(platform::keyF1);
            for (int i = 0; i < 3; ++i)
                windowing.inject(windowing.lastWindow(), platform::messageKeyDown, platform::keyF1,
                                 platform::keyWasDown);
        }
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(count("dialog.configure"), 2);
    EXPECT_EQ(count("design.reset"), 1);
}

// The open dialog serves the application window's messages: F1 typed there opens no second dialog.
TEST_F(Reconfiguration, F1WhileTheDialogIsOpenOpensNoSecondOne) {
    realDialog();
    start();
    int asked = 0;
    dialogs.user = [&](NullDialog& d) {
        if (++asked == 1) {
            windowing.inject(windowing.lastWindow(), platform::messageKeyDown, platform::keyF1);
            platform::Message message;
            while (windowing.peekMessage(message)) windowing.dispatchMessage(message);
        }
        d.press(GO_BUTTON);
    };
    world().onDesignUpdate = [&](int n) {
        if (n == 1) press(platform::keyF1);
        if (n == 2) press(platform::keyEscape);
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs.runs.size(), 2u);
    EXPECT_EQ(count("design.reset"), 1);
}

// An input device that cannot be set up again is reported, and the reset goes on without it.
struct FailingDevice {
    bool fakes::World::*setup;
    const char* report;
};
void PrintTo(const FailingDevice& d, std::ostream* os) { *os << d.report; }

class InputDeviceReset : public Reconfiguration, public ::testing::WithParamInterface<FailingDevice> {};

TEST_P(InputDeviceReset, IsReportedAndTheResetGoesOn) {
    start();
    world().onDesignUpdate = [&](int n) {
        if (n == 1) {
            world().*GetParam().setup = false;
            press(platform::keyF1);
        }
        if (n == 2) press(platform::keyEscape);
    };
    // A reset that stopped halfway leaves the engine waiting: closing the window ends it.
    windowing.onWait = [&] { windowing.inject(windowing.lastWindow(), platform::messageClose); };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_THAT(logLines(), ElementsAre(GetParam().report));
    EXPECT_EQ(count("design.reset"), 1);
    EXPECT_EQ(count("design.update"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    MouseJoystickKeyboard, InputDeviceReset,
    ::testing::Values(FailingDevice{&fakes::World::mouseSetup, "Engine::81 Failed to reset the Mouse Component"},
                      FailingDevice{&fakes::World::joystickSetup, "Engine::82 Failed to reset the Joystick Component"},
                      FailingDevice{&fakes::World::keyboardSetup,
                                    "Engine::83 Failed to reset the Keyboard Component"}));

TEST_F(Reconfiguration, ADisplayThatCannotBeSetUpAgainKeepsTheEngineInactiveUntilAResetSucceeds) {
    start();
    int waits = 0;
    world().onDesignUpdate = [&](int n) {
        if (n == 1) {
            world().displaySetup = false;
            press(platform::keyF1);
        }
        if (n == 2) press(platform::keyEscape);
    };
    windowing.onWait = [&] {
        ++waits;
        // The window is back and becomes active: nothing may draw without a display.
        if (waits == 1) windowing.inject(windowing.lastWindow(), platform::messageActivateApp, 1);
        // Another F1, and this time the display comes up.
        if (waits == 2) {
            EXPECT_FALSE(engine->isActive());
            world().displaySetup = true;
            press(platform::keyF1);
        }
    };
    EXPECT_EQ(engine->run(), 0);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(count("dialog.configure"), 3);
    EXPECT_EQ(count("design.reset"), 1);
    EXPECT_EQ(count("design.update"), 2);
    EXPECT_EQ(count("display.restore"), 2);  // start-up's activation and the successful reset's
    EXPECT_THAT(logLines(), ElementsAre("Engine::84 Failed to reset the GraphicsCard Component"));
}

}  // namespace
