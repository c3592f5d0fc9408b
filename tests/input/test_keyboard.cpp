// The keyboard on the headless backend: scan codes into the pressed table by key number, in the
// order they happened, and its failures.
#include <gmock/gmock.h>

#include "InputTesting.h"
#include "input/iKeyboard.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::InputResult;

constexpr std::uint32_t scanW = 0x11, scanA = 0x1E, scanB = 0x30;

class KeyboardTest : public InputTest {
protected:
    void TearDown() override {
        keyboard->Delete();
        InputTest::TearDown();
    }
    iKeyboard* keyboard = CreateKeyboard(nullptr, context);
};

struct Mapping {
    std::uint32_t scanCode;
    int key;
};

TEST_F(KeyboardTest, EachTrackedScanCodePressesItsKeyAndReleasesItAgain) {
    ASSERT_TRUE(keyboard->setup(window));
    const Mapping table[] = {{0x1E, 0},  {0x32, 12}, {0x31, 13}, {0x2C, 25}, {0x02, 26}, {0x0A, 34}, {0x0B, 35},
                             {0x3B, 36}, {0x44, 45}, {0x57, 46}, {0x58, 47}, {0x39, 48}, {0x1C, 49}, {0xC8, 50},
                             {0xD0, 51}, {0xC9, 52}, {0xD1, 53}, {0xCB, 54}, {0xCD, 55}, {0x4F, 56}, {0x49, 64},
                             {0x01, 65}, {0x27, 66}, {0x2B, 70}, {0x37, 74}, {0x29, 75}, {0x0C, 76}, {0x93, 77},
                             {0x0D, 78}, {0x4E, 79}};
    for (const Mapping& m : table) {
        input.key(m.scanCode, true);
        keyboard->update();
        EXPECT_THAT(pressedKeys(), ElementsAre(m.key)) << std::hex << m.scanCode;
        input.key(m.scanCode, false);
        keyboard->update();
        EXPECT_THAT(pressedKeys(), IsEmpty()) << std::hex << m.scanCode;
    }
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(KeyboardTest, EventsOfAFrameApplyInOrderAndAKeyKeepsItsStateUntilItsNextEvent) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    input.key(scanW, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(12)) << "W pressed and released in one frame";

    input.key(scanA, true);
    keyboard->update();
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(16)) << "A held through a frame without events";

    input.key(scanA, false);
    input.key(scanA, true);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(16));
}

TEST_F(KeyboardTest, KeysOutsideTheTableChangeNothing) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanB, true);
    keyboard->update();
    // Keypad Enter, both shifts, both controls, both alts, caps lock, an unknown code.
    for (std::uint32_t code : {0x9Cu, 0x2Au, 0x36u, 0x1Du, 0x9Du, 0x38u, 0xB8u, 0x3Au, 0xFFu, 0x1234u}) {
        input.key(code, true);
        input.key(code, false);
        input.key(code, true);
    }
    keyboard->update();
    EXPECT_THAT(pressedKeys(), ElementsAre(1));
}

TEST_F(KeyboardTest, AFrameReadsAtMostThirtyEventsAndWhatDidNotFitIsLost) {
    ASSERT_TRUE(keyboard->setup(window));
    for (int i = 0; i < 15; ++i) {
        input.key(scanA, true);
        input.key(scanA, false);
    }
    input.key(scanB, true);  // the 31st
    keyboard->update();
    keyboard->update();
    EXPECT_THAT(pressedKeys(), IsEmpty());
    input.key(scanB, true);
    keyboard->update();
    EXPECT_THAT(pressedKeys(), ElementsAre(1));
}

TEST_F(KeyboardTest, ALostDeviceIsAcquiredOnceAndReadOnceMore) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    input.keyboard.readResults = {InputResult::inputLost};
    int acquires = input.keyboard.acquires, reads = input.keyboard.reads;
    keyboard->update();
    EXPECT_EQ(input.keyboard.acquires - acquires, 1);
    EXPECT_EQ(input.keyboard.reads - reads, 2);
    EXPECT_TRUE(context->actionPressed(12));

    // Lost with the window in the background: the acquisition fails and nothing changes.
    input.loseFocus();
    input.key(scanW, false);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(12));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(KeyboardTest, AKeyHeldAcrossASuspensionKeepsItsStateAndEventsResumeAfterRestore) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    keyboard->update();
    keyboard->suspend();
    input.key(scanW, false);  // while suspended: not seen
    EXPECT_TRUE(keyboard->restore());
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(12));
    input.key(scanW, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(12));
}

TEST_F(KeyboardTest, SetupInTheBackgroundSucceedsAndTheKeyboardIsHadOnceTheWindowIsInFront) {
    input.focused = false;
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(12));
    EXPECT_TRUE(keyboard->restore()) << "another application's priority is no failure";

    // The window comes to the front with no restore: the next frame wins the keyboard back.
    input.focused = true;
    keyboard->update();
    input.key(scanW, true);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(12));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(KeyboardTest, RestoreCountsOnlyAcquiredAndPriorityAsSuccess) {
    struct Case {
        InputResult acquired;
        bool restored;
    };
    for (Case c : {Case{InputResult::ok, true}, Case{InputResult::alreadyAcquired, true},
                   Case{InputResult::otherApplicationHasPriority, true}, Case{InputResult::inputLost, false},
                   Case{InputResult::failed, false}}) {
        ASSERT_TRUE(keyboard->setup(window));
        input.keyboard.acquireResults = {c.acquired};
        EXPECT_EQ(keyboard->restore(), c.restored);
        EXPECT_EQ(errors().size(), c.restored ? 0u : 1u);
        if (!c.restored) {
            EXPECT_THAT(errors(), ElementsAre("Keyboard::70 Failed to re-acquire the keyboard"));
            EXPECT_TRUE(keyboard->restore()) << "without a device there is nothing to restore";
            std::remove("error.log");
        }
    }
}

TEST_F(KeyboardTest, EachFailingSetupStepIsReportedAndLeavesNoDevice) {
    for (SetupFault f : {SetupFault{&platform::NullInput::Source::failCreate,
                                    "Keyboard::10 Failed to obtain an Interface to system keyboard"},
                         SetupFault{&platform::NullInput::Source::failFormat,
                                    "Keyboard::11 Failed to set the data format for keyboard"},
                         SetupFault{&platform::NullInput::Source::failCooperativeLevel,
                                    "Keyboard::12 Failed to set the cooperative level for keyboard"},
                         SetupFault{&platform::NullInput::Source::failBufferSize,
                                    "Keyboard::13 Failed to set size of keyboard buffer"}}) {
        input.keyboard.*f.fault = true;
        EXPECT_FALSE(keyboard->setup(window));
        EXPECT_THAT(errors(), ElementsAre(f.message));
        input.key(scanW, true);
        keyboard->update();
        keyboard->suspend();
        EXPECT_TRUE(keyboard->restore());
        EXPECT_FALSE(context->actionPressed(12));
        input.keyboard.*f.fault = false;
        std::remove("error.log");
    }
}

TEST_F(KeyboardTest, WithoutAnInputSystemItReportsAndCannotBeSetUp) {
    input.failSystem = true;
    iKeyboard* orphan = CreateKeyboard(nullptr, context);
    EXPECT_FALSE(orphan->setup(window));
    orphan->update();
    EXPECT_TRUE(orphan->restore());
    orphan->Delete();
    EXPECT_THAT(errors(), ElementsAre("Keyboard::00 Failed to obtain an Interface to Direct Input",
                                      "Keyboard::10 Failed to obtain an Interface to system keyboard"));
}

}  // namespace
