// The joystick on the headless backend: the listing of controllers and buttons for the dialog, the
// chosen controller's axes and buttons in the context, and its failures.
#include <gmock/gmock.h>

#include <string>

#include "InputTesting.h"
#include "core/Utf8.h"
#include "input/iJoystick.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::InputResult;

// Bits of CONTROLLER_FLAGS.
constexpr int noController = 1, useZ = 2, reverseY = 4;
// Raw axis indices: x, y, z, rx, ry, rz.
constexpr int rawX = 0, rawY = 1, rawZ = 2, rawRz = 5;

// A raw reading at this fraction of the way from the centre to the end.
int at(double fraction) { return static_cast<int>(fraction * (fraction < 0 ? 32768 : 32767)); }

class JoystickTest : public InputTest {
protected:
    void TearDown() override {
        joystick->Delete();
        InputTest::TearDown();
    }
    std::string text(int table, int row) const { return toUtf8(context->getText(table, row)); }
    std::vector<int> axes() const {
        return {context->getInt(JOY_X), context->getInt(JOY_Y), context->getInt(JOY_Z), context->getInt(JOY_RZ)};
    }
    // Lists the controllers, then opens controller `index` with these flags.
    bool open(int index, int flags) {
        joystick->interrogate(nullptr);
        context->setInt(CONTROLLER, index);
        context->setInt(CONTROLLER_FLAGS, flags);
        return joystick->setup(window);
    }
    iJoystick* joystick = CreateJoystick(nullptr, context);
};

TEST_F(JoystickTest, NoControllerListsNothingAndAnswersTrue) {
    EXPECT_TRUE(joystick->interrogate(nullptr));
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 0);
    EXPECT_EQ(text(CONTROLLER_NAMES, 0), "");
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(JoystickTest, ListsEachControllerWithTheNamesOfTheButtonsItHas) {
    input.attach(L"Stick", 4, 3);
    input.attach(L"Pad", 2, 12);
    EXPECT_TRUE(joystick->interrogate(nullptr));
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 2);
    EXPECT_EQ(text(CONTROLLER_NAMES, 0), "Stick");
    EXPECT_EQ(text(CONTROLLER_NAMES, 1), "Pad");
    EXPECT_EQ(text(BUTTON_NAMES, 0), "Button 1");
    EXPECT_EQ(text(BUTTON_NAMES, 2), "Button 3");
    EXPECT_EQ(text(BUTTON_NAMES, 3), "");
    EXPECT_EQ(text(BUTTON_NAMES, 128 + 11), "Button 12");
    EXPECT_EQ(text(BUTTON_NAMES, 128 + 12), "");
}

TEST_F(JoystickTest, ElevenControllersAreReportedOnceAndTenListed) {
    for (int i = 0; i < 11; ++i) input.attach(L"Pad " + std::to_wstring(i + 1), 2, 2);
    EXPECT_TRUE(joystick->interrogate(nullptr));
    EXPECT_THAT(errors(), ElementsAre(" 11 Controllers found - increase MAX_CONTROLLERS"));
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(text(CONTROLLER_NAMES, i), "Pad " + std::to_string(i + 1));
}

TEST_F(JoystickTest, ANameIsListedOnceAnyControllerSoFarCouldBeRead) {
    input.attach(L"Broken", 2, 2).failCreate = true;
    input.attach(L"Good", 2, 2);
    input.attach(L"Also broken", 2, 2).failFormat = true;
    EXPECT_TRUE(joystick->interrogate(nullptr));
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 3);
    EXPECT_EQ(text(CONTROLLER_NAMES, 0), "");
    EXPECT_EQ(text(CONTROLLER_NAMES, 1), "Good");
    EXPECT_EQ(text(CONTROLLER_NAMES, 2), "Also broken");
    EXPECT_EQ(text(BUTTON_NAMES, 2 * 128), "");

    input.controllers[1].failCreate = true;
    EXPECT_FALSE(joystick->interrogate(nullptr)) << "attached, but none could be read";
}

TEST_F(JoystickTest, AListingAfterAChangeShowsNothingOfTheEarlierOne) {
    input.attach(L"Big", 2, 20);
    input.attach(L"Second", 2, 2);
    joystick->interrogate(nullptr);
    input.controllers.clear();
    input.attach(L"Small", 2, 4);
    joystick->interrogate(nullptr);
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 1);
    EXPECT_EQ(text(CONTROLLER_NAMES, 0), "Small");
    EXPECT_EQ(text(CONTROLLER_NAMES, 1), "");
    EXPECT_EQ(text(BUTTON_NAMES, 3), "Button 4");
    EXPECT_EQ(text(BUTTON_NAMES, 4), "");
    EXPECT_EQ(text(BUTTON_NAMES, 19), "");
}

struct AxisCase {
    const char* what;
    int flags;
    int raw[6];
    std::vector<int> expected;  // JOY_X, JOY_Y, JOY_Z, JOY_RZ
};

TEST_F(JoystickTest, AxesReadInTheirRangeWithDeadZoneSaturationAndOptions) {
    const AxisCase cases[] = {
        {"at rest inside the dead zone", useZ, {at(0.02), at(-0.029), at(0.01), 0, 0, at(-0.02)}, {0, 0, 0, 0}},
        {"at the ends", useZ, {at(1), at(-1), at(-1), 0, 0, at(1)}, {100, -100, -100, 100}},
        {"beyond saturation", useZ, {at(0.99), at(-0.985), 0, 0, 0, 0}, {100, -100, 0, 0}},
        {"half way, linear between dead zone and saturation", useZ, {at(0.5), at(-0.5), 0, 0, 0, 0}, {49, -49, 0, 0}},
        {"reverse Y at the stick's maximum", useZ | reverseY, {0, at(1), 0, 0, 0, 0}, {0, -100, 0, 0}},
        {"z axes not allowed", reverseY, {at(1), at(-1), at(1), 0, 0, at(1)}, {100, 100, 0, 0}},
    };
    auto& pad = input.attach(L"Pad", 6, 12);
    for (const AxisCase& c : cases) {
        ASSERT_TRUE(open(0, c.flags));
        std::copy(std::begin(c.raw), std::end(c.raw), pad.raw.axes);
        joystick->update();
        EXPECT_EQ(axes(), c.expected) << c.what;
    }
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(JoystickTest, AxesAControllerLacksReadZero) {
    auto& stick = input.attach(L"Two axes", 2, 1);
    ASSERT_TRUE(open(0, useZ));
    stick.raw.axes[rawX] = at(1);
    stick.raw.axes[rawZ] = at(1);
    stick.raw.axes[rawRz] = at(1);
    joystick->update();
    EXPECT_THAT(axes(), ElementsAre(100, 0, 0, 0));
}

TEST_F(JoystickTest, ButtonsFillTheJoystickTable) {
    auto& pad = input.attach(L"Pad", 2, 12);
    ASSERT_TRUE(open(0, 0));
    pad.raw.buttons[0] = pad.raw.buttons[11] = true;
    pad.raw.buttons[12] = true;  // beyond what it has
    context->setInt(TRIGGER, 11);
    joystick->update();
    EXPECT_TRUE(context->joystickButton(0));
    EXPECT_FALSE(context->joystickButton(1));
    EXPECT_TRUE(context->triggerPressed());
    EXPECT_FALSE(context->joystickButton(12));
    pad.raw.buttons[0] = false;
    joystick->update();
    EXPECT_FALSE(context->joystickButton(0));
}

TEST_F(JoystickTest, NoControllerChosenOpensNoneAndChangesNothing) {
    auto& pad = input.attach(L"Pad", 2, 2);
    context->setInt(JOY_X, 7);
    ASSERT_TRUE(open(0, noController | reverseY));
    pad.raw.axes[rawX] = at(1);
    joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), 7);
    EXPECT_EQ(pad.acquires, 0);

    // Nor does a row no listing filled (none made yet, or fewer controllers than that).
    iJoystick* unlisted = CreateJoystick(nullptr, context);
    context->setInt(CONTROLLER_FLAGS, 0);
    EXPECT_TRUE(unlisted->setup(window));
    unlisted->Delete();
    EXPECT_TRUE(open(3, 0));
    EXPECT_EQ(pad.acquires, 0);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(JoystickTest, AControllerThatGoesAwayKeepsItsLastValuesAndReportsNothing) {
    auto& pad = input.attach(L"Pad", 2, 2);
    ASSERT_TRUE(open(0, 0));
    pad.raw.axes[rawX] = at(-1);
    pad.raw.buttons[1] = true;
    joystick->update();
    pad.attached = false;
    pad.raw.axes[rawX] = 0;
    int acquires = pad.acquires;
    for (int frame = 0; frame < 5; ++frame) joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), -100);
    EXPECT_TRUE(context->joystickButton(1));
    EXPECT_EQ(pad.acquires - acquires, 5) << "one attempt to win it back a frame";
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(JoystickTest, ALostControllerIsAcquiredOnceAndReadOnceMore) {
    auto& pad = input.attach(L"Pad", 2, 2);
    ASSERT_TRUE(open(0, 0));
    pad.raw.axes[rawY] = at(1);
    pad.readResults = {InputResult::inputLost};
    int acquires = pad.acquires, reads = pad.reads;
    joystick->update();
    EXPECT_EQ(pad.acquires - acquires, 1);
    EXPECT_EQ(pad.reads - reads, 2);
    EXPECT_EQ(context->getInt(JOY_Y), 100);
}

TEST_F(JoystickTest, FailingSetupStepsAreReportedAndDoNotReadTheController) {
    using Source = platform::NullInput::Source;
    auto& pad = input.attach(L"Pad", 2, 2);
    for (SetupFault f : {SetupFault{&Source::failCreate, "Joystick::10 Failed to create an Interface to joystick"},
                    SetupFault{&Source::failFormat, "Joystick::11 Failed to set the data format for joystick"},
                    SetupFault{&Source::failCooperativeLevel, "Joystick::12 Failed to set the behavior for joystick"}}) {
        joystick->interrogate(nullptr);
        pad.*f.fault = true;
        context->setInt(CONTROLLER, 0);
        context->setInt(CONTROLLER_FLAGS, 0);
        EXPECT_FALSE(joystick->setup(window));
        EXPECT_THAT(errors(), ElementsAre(f.message));
        pad.*f.fault = false;
        std::remove("error.log");
    }
    // Unplugged between the listing and the setup.
    joystick->interrogate(nullptr);
    pad.attached = false;
    EXPECT_FALSE(joystick->setup(window));
    EXPECT_THAT(errors(), ElementsAre("Joystick::10 Failed to create an Interface to joystick"));
}

TEST_F(JoystickTest, RestoreThatCannotAcquireReportsAndDropsTheController) {
    input.attach(L"Pad", 2, 2).acquireResults = {InputResult::ok, InputResult::failed};
    ASSERT_TRUE(open(0, 0));
    EXPECT_FALSE(joystick->restore());
    EXPECT_THAT(errors(), ElementsAre("Joystick::70 Failed to re-acquire the joystick"));
    EXPECT_TRUE(joystick->restore());
}

TEST_F(JoystickTest, WithoutAnInputSystemItReportsAndListsNothing) {
    input.failSystem = true;
    input.attach(L"Pad", 2, 2);
    iJoystick* orphan = CreateJoystick(nullptr, context);
    EXPECT_TRUE(orphan->interrogate(nullptr));
    EXPECT_EQ(context->getInt(CONTROLLER_COUNT), 0);
    orphan->Delete();
    EXPECT_THAT(errors(), ElementsAre("Joystick::00 Failed to obtain an Interface to Direct Input"));
}

}  // namespace
