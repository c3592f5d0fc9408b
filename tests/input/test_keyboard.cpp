// The keyboard on the headless backend: scan codes into the pressed table by key number, in the
// order they happened, and its failures.
#include <gmock/gmock.h>

#include "InputTesting.h"
#include "input/iKeyboard.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::InputResult;

// The codes everyKey gives for W, A and B. W and A are watched through the camera actions they
// trigger; B is watched through its key number, the 1 that ElementsAre(1) expects below.
constexpr std::uint32_t scanW = 0x11, scanA = 0x1E, scanB = 0x30;

// The member initializer creates the keyboard while the fixture is constructed, before SetUp runs,
// so InputTest must have its context ready by the end of its own construction. Each test calls
// setup itself, because several need focus or faults arranged beforehand.
class KeyboardTest : public InputTest {
protected:
    // The keyboard is deleted before the base TearDown, so whatever that takes down still stands
    // while the keyboard goes.
    void TearDown() override {
        keyboard->Delete();
        InputTest::TearDown();
    }
    iKeyboard* keyboard = CreateKeyboard(nullptr, context);
};

// Every key the system tracks: its set-1 scan code (extended keys 0x80 + code) and the name of the
// key it presses, as the keyboard's key list gives them.
struct Mapping {
    // An extended key shares its low bits with another key: 0xC8 is 0x80 + 0x48 and means Up,
    // while plain 0x48 is NumPad 8.
    std::uint32_t scanCode;
    const wchar_t* name;
};

// Rows stand in key number order, from A at 0 to "+" at 79, with "_" at 77. The explicit bound
// rejects an 81st row at compile time, but a missing row would leave a zeroed entry with a null
// name.
constexpr Mapping everyKey[80] = {
    {0x1E, L"A"}, {0x30, L"B"}, {0x2E, L"C"}, {0x20, L"D"}, {0x12, L"E"}, {0x21, L"F"}, {0x22, L"G"},
    {0x23, L"H"}, {0x17, L"I"}, {0x24, L"J"}, {0x25, L"K"}, {0x26, L"L"}, {0x32, L"M"}, {0x31, L"N"},
    {0x18, L"O"}, {0x19, L"P"}, {0x10, L"Q"}, {0x13, L"R"}, {0x1F, L"S"}, {0x14, L"T"}, {0x16, L"U"},
    {0x2F, L"V"}, {0x11, L"W"}, {0x2D, L"X"}, {0x15, L"Y"}, {0x2C, L"Z"},
    {0x02, L"1"}, {0x03, L"2"}, {0x04, L"3"}, {0x05, L"4"}, {0x06, L"5"}, {0x07, L"6"}, {0x08, L"7"},
    {0x09, L"8"}, {0x0A, L"9"}, {0x0B, L"0"},
    {0x3B, L"F1"}, {0x3C, L"F2"}, {0x3D, L"F3"}, {0x3E, L"F4"}, {0x3F, L"F5"}, {0x40, L"F6"},
    {0x41, L"F7"}, {0x42, L"F8"}, {0x43, L"F9"}, {0x44, L"F10"}, {0x57, L"F11"}, {0x58, L"F12"},
    {0x39, L"Space"}, {0x1C, L"Enter"}, {0xC8, L"Up"}, {0xD0, L"Down"}, {0xC9, L"PageUp"},
    {0xD1, L"PageDown"}, {0xCB, L"Left"}, {0xCD, L"Right"},
    {0x4F, L"NumPad 1"}, {0x50, L"NumPad 2"}, {0x51, L"NumPad 3"}, {0x4B, L"NumPad 4"}, {0x4C, L"NumPad 5"},
    {0x4D, L"NumPad 6"}, {0x47, L"NumPad 7"}, {0x48, L"NumPad 8"}, {0x49, L"NumPad 9"},
    {0x01, L"Escape"}, {0x27, L";"}, {0x28, L"'"}, {0x1A, L"["}, {0x1B, L"]"}, {0x2B, L"\\"},
    {0x33, L","}, {0x34, L"."}, {0x35, L"/"}, {0x37, L"*"}, {0x29, L"`"}, {0x0C, L"-"}, {0x93, L"_"},
    {0x0D, L"="}, {0x4E, L"+"},
};

// Each key is released before the next is tried, so a table with exactly one pressed key proves
// that the code pressed its own key and no other.
TEST_F(KeyboardTest, EachTrackedScanCodePressesItsKeyAndReleasesItAgain) {
    ASSERT_TRUE(keyboard->setup(window));
    for (const Mapping& m : everyKey) {
        // Adds the scan code in hex to a failure, since the loop would otherwise not tell which
        // key broke.
        SCOPED_TRACE(testing::Message() << std::hex << m.scanCode);
        input.key(m.scanCode, true);
        keyboard->update();
        const std::vector<int> pressed = pressedKeys();
        // An ASSERT, because the next check reads pressed[0] and an empty vector would make that
        // undefined.
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_STREQ(context->getText(KEY_NAMES, pressed[0]), m.name);
        input.key(m.scanCode, false);
        keyboard->update();
        EXPECT_THAT(pressedKeys(), IsEmpty());
    }
    EXPECT_THAT(errors(), IsEmpty());
}

// Events are replayed one after another, so the last one for a key decides its state at the end of
// the frame, and a frame without events changes nothing.
TEST_F(KeyboardTest, EventsOfAFrameApplyInOrderAndAKeyKeepsItsStateUntilItsNextEvent) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    input.key(scanW, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD)) << "W pressed and released in one frame";

    input.key(scanA, true);
    keyboard->update();
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_STRAFE_CAMERA_LEFT)) << "A held through a frame without events";

    // The mirror of the W case: release then press ends with the key down. Applied in the opposite
    // order, this would leave A up.
    input.key(scanA, false);
    input.key(scanA, true);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_STRAFE_CAMERA_LEFT));
}

// A tap that begins and ends within one frame is seen as pressed since the last frame, that frame
// only; a held key is seen every frame.
TEST_F(KeyboardTest, ATapShorterThanAFrameIsPressedSinceTheLastFrameForThatFrameOnly) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    input.key(scanW, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    EXPECT_TRUE(context->actionPressedSinceLastFrame(ACTION_MOVE_CAMERA_FORWARD));
    keyboard->update();
    EXPECT_FALSE(context->actionPressedSinceLastFrame(ACTION_MOVE_CAMERA_FORWARD));

    input.key(scanA, true);
    keyboard->update();
    keyboard->update();
    EXPECT_TRUE(context->actionPressedSinceLastFrame(ACTION_STRAFE_CAMERA_LEFT)) << "held";
    input.key(scanA, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressedSinceLastFrame(ACTION_STRAFE_CAMERA_LEFT)) << "released";
}

TEST_F(KeyboardTest, KeysOutsideTheTableChangeNothing) {
    ASSERT_TRUE(keyboard->setup(window));
    // B is held as a witness: it must still be the only pressed key at the end, which also shows
    // that unknown codes do not clear the table.
    input.key(scanB, true);
    keyboard->update();
    // Keypad Enter, both shifts, both controls, both alts, caps lock, an unknown code.
    for (std::uint32_t code : {0x9Cu, 0x2Au, 0x36u, 0x1Du, 0x9Du, 0x38u, 0xB8u, 0x3Au, 0xFFu, 0x1234u}) {
        // Ending on a press means a code wrongly mapped to a key would still show as down. Ten
        // codes with three events each make 30, exactly what one frame reads, so an eleventh code
        // would lose events.
        input.key(code, true);
        input.key(code, false);
        input.key(code, true);
    }
    keyboard->update();
    EXPECT_THAT(pressedKeys(), ElementsAre(1));
}

// Fifteen press and release pairs of A make 30 events and leave A up, so anything left in the
// table could only come from B's press.
TEST_F(KeyboardTest, AFrameReadsAtMostThirtyEventsAndWhatDidNotFitIsLost) {
    ASSERT_TRUE(keyboard->setup(window));
    for (int i = 0; i < 15; ++i) {
        input.key(scanA, true);
        input.key(scanA, false);
    }
    input.key(scanB, true);  // the 31st
    keyboard->update();
    // The second update shows that the 31st event was dropped rather than kept for the following
    // frame.
    keyboard->update();
    EXPECT_THAT(pressedKeys(), IsEmpty());
    // The loss is limited to that one event: a fresh press of B is read normally afterwards.
    input.key(scanB, true);
    keyboard->update();
    EXPECT_THAT(pressedKeys(), ElementsAre(1));
}

TEST_F(KeyboardTest, ALostDeviceIsAcquiredOnceAndReadOnceMore) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    // Scripts the next read to report a lost device. The keyboard then has to acquire and read
    // again within the same update, and the W press queued above must survive the failed read.
    input.keyboard.readResults = {InputResult::inputLost};
    // Counts are compared as differences, so acquisitions and reads made during setup do not
    // matter.
    int acquires = input.keyboard.acquires, reads = input.keyboard.reads;
    keyboard->update();
    EXPECT_EQ(input.keyboard.acquires - acquires, 1);
    EXPECT_EQ(input.keyboard.reads - reads, 2);
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));

    // Lost with the window in the background: the acquisition fails and nothing changes.
    input.loseFocus();
    // This release goes unseen, so W stays pressed; losing the device is not reported as an error
    // either.
    input.key(scanW, false);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    EXPECT_THAT(errors(), IsEmpty());
}

// Suspension neither clears the table nor catches up on missed events. W therefore reads as
// pressed after the restore although it was let go, until another W event arrives.
TEST_F(KeyboardTest, AKeyHeldAcrossASuspensionKeepsItsStateAndEventsResumeAfterRestore) {
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    keyboard->update();
    keyboard->suspend();
    input.key(scanW, false);  // while suspended: not seen
    EXPECT_TRUE(keyboard->restore());
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    input.key(scanW, false);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
}

TEST_F(KeyboardTest, SetupInTheBackgroundSucceedsAndTheKeyboardIsHadOnceTheWindowIsInFront) {
    // Must come before setup, so that the keyboard is set up while it cannot yet be acquired.
    input.focused = false;
    ASSERT_TRUE(keyboard->setup(window));
    input.key(scanW, true);
    keyboard->update();
    EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
    EXPECT_TRUE(keyboard->restore()) << "another application's priority is no failure";

    // The window comes to the front with no restore: the next frame wins the keyboard back.
    input.focused = true;
    // This frame gets the keyboard back. W is pressed after it, and the following frame reads the
    // press.
    keyboard->update();
    input.key(scanW, true);
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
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
        // Setup is repeated in every round because a failed restore drops the device.
        ASSERT_TRUE(keyboard->setup(window));
        // Set after setup, so it is the restore below that meets the scripted result.
        input.keyboard.acquireResults = {c.acquired};
        EXPECT_EQ(keyboard->restore(), c.restored);
        EXPECT_EQ(errors().size(), c.restored ? 0u : 1u);
        if (!c.restored) {
            EXPECT_THAT(errors(), ElementsAre("Keyboard::70 Failed to re-acquire the keyboard"));
            EXPECT_TRUE(keyboard->restore()) << "without a device there is nothing to restore";
            // Empties the log between rounds; otherwise the next round's error count would include
            // this message.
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
        // The fault is a pointer to a member, so one loop can switch on a different flag of the
        // keyboard source in each round.
        input.keyboard.*f.fault = true;
        EXPECT_FALSE(keyboard->setup(window));
        EXPECT_THAT(errors(), ElementsAre(f.message));
        input.key(scanW, true);
        // After a failed setup, update and suspend do nothing harmful, and restore returns true
        // because there is no device to win back.
        keyboard->update();
        keyboard->suspend();
        EXPECT_TRUE(keyboard->restore());
        EXPECT_FALSE(context->actionPressed(ACTION_MOVE_CAMERA_FORWARD));
        // Cleared again so that the next round fails at its own step only.
        input.keyboard.*f.fault = false;
        std::remove("error.log");
    }
}

TEST_F(KeyboardTest, WithoutAnInputSystemItReportsAndCannotBeSetUp) {
    // Set before creation, because the input system is asked for there: message 00 comes from
    // CreateKeyboard and message 10 from setup. The update and restore add nothing. The fixture's
    // own keyboard was made earlier and is not affected.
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
