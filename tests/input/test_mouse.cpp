// The mouse on the headless backend: the frame's motion summed, the frame's button events, and its
// failures.
#include <gmock/gmock.h>

#include "InputTesting.h"
#include "input/iMouse.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::InputResult;

// The mouse is created with the fixture and writes its results into the context, where the two
// helpers read them back. Unlike keyboard keys, motion and buttons describe one frame and do not
// carry over into the next successful one.
class MouseTest : public InputTest {
protected:
    void TearDown() override {
        mouse->Delete();
        InputTest::TearDown();
    }
    // Order is x, y, wheel.
    std::vector<int> motion() const {
        return {context->getInt(MOUSE_DX), context->getInt(MOUSE_DY), context->getInt(MOUSE_DZ)};
    }
    // Button 1 is the right one and button 2 the middle one.
    std::vector<bool> buttons() const {
        return {context->mouseButton(0), context->mouseButton(1), context->mouseButton(2)};
    }
    iMouse* mouse = CreateMouse(nullptr, context);
};

// The axes are interleaved on purpose: x is 3 - 1 = 2, y is -7 + 2 = -5 and the wheel is 120 + 120
// = 240, whatever the order of arrival.
TEST_F(MouseTest, MotionOfAFrameIsSummedPerAxis) {
    ASSERT_TRUE(mouse->setup(window));
    input.mouseEvent(platform::mouseX, 3);
    input.mouseEvent(platform::mouseX, -1);
    input.mouseEvent(platform::mouseY, -7);
    input.mouseEvent(platform::mouseWheel, 120);
    input.mouseEvent(platform::mouseWheel, 120);
    input.mouseEvent(platform::mouseY, 2);
    mouse->update();
    EXPECT_THAT(motion(), ElementsAre(2, -5, 240));
    mouse->update();
    EXPECT_THAT(motion(), ElementsAre(0, 0, 0)) << "a frame without events";
}

// Button 0 goes down and up within the frame, so its last event is a release and it reads false;
// button 1 ends on a press and reads true.
TEST_F(MouseTest, AButtonReadsPressedOnlyInAFrameWhoseLastEventForItWasAPress) {
    ASSERT_TRUE(mouse->setup(window));
    input.mouseEvent(platform::mouseButton0, 0x80);
    input.mouseEvent(platform::mouseButton0, 0);
    input.mouseEvent(platform::mouseButton0 + 1, 0x80);
    input.mouseEvent(platform::mouseButton0 + 3, 0x80);  // the fourth button is not tracked
    mouse->update();
    EXPECT_THAT(buttons(), ElementsAre(false, true, false));
    mouse->update();
    EXPECT_THAT(buttons(), ElementsAre(false, false, false)) << "held, but no event this frame";
}

// Where the pointer is, in client pixels, stays known between events until it leaves the window; the
// left button's presses are counted even when the button is up again by the frame's end.
TEST_F(MouseTest, ThePointersPlaceAndTheFramesClicksReachTheContext) {
    ASSERT_TRUE(mouse->setup(window));
    // Reads the context anew on each call, so the same lambda serves after every update. The pair
    // (-1, -1) means that the pointer's place is not known.
    auto pointer = [&] { return std::vector<int>{context->getInt(MOUSE_X), context->getInt(MOUSE_Y)}; };
    EXPECT_THAT(pointer(), ElementsAre(-1, -1)) << "not seen yet";
    input.pointerAt(120, 45);
    mouse->update();
    EXPECT_THAT(pointer(), ElementsAre(120, 45));
    EXPECT_EQ(context->getInt(MOUSE_CLICKS), 0);

    // Two full clicks in one frame give a count of 2 although the button itself reads as up, which
    // is why clicks are counted apart from the button state.
    for (int i = 0; i < 2; ++i) {
        input.mouseEvent(platform::mouseButton0, 0x80);
        input.mouseEvent(platform::mouseButton0, 0);
    }
    input.mouseEvent(platform::mouseButton0 + 1, 0x80);  // the right button is no click
    mouse->update();
    EXPECT_EQ(context->getInt(MOUSE_CLICKS), 2);
    EXPECT_FALSE(context->mouseButton(0));
    EXPECT_THAT(pointer(), ElementsAre(120, 45)) << "no motion: still there";
    // The count belongs to one frame, so a frame without presses brings it back to 0.
    mouse->update();
    EXPECT_EQ(context->getInt(MOUSE_CLICKS), 0);

    input.pointerLeaves();
    mouse->update();
    EXPECT_THAT(pointer(), ElementsAre(-1, -1));
}

// A failed read is not the same as an empty frame: the empty frame would zero the motion and the
// buttons, the failed one leaves both alone.
TEST_F(MouseTest, AFailedReadLeavesThePreviousFrameAsItWas) {
    ASSERT_TRUE(mouse->setup(window));
    input.mouseEvent(platform::mouseX, 5);
    input.mouseEvent(platform::mouseButton0 + 2, 0x80);
    mouse->update();
    // Makes the next read fail. The motion of 1 is not added, so x stays 5 instead of becoming 6,
    // 1 or 0.
    input.mouse.readResults = {InputResult::failed};
    input.mouseEvent(platform::mouseX, 1);
    mouse->update();
    EXPECT_THAT(motion(), ElementsAre(5, 0, 0));
    EXPECT_THAT(buttons(), ElementsAre(false, false, true));
}

TEST_F(MouseTest, ALostMouseInTheBackgroundKeepsItsValuesAndComesBackWithRestore) {
    ASSERT_TRUE(mouse->setup(window));
    input.mouseEvent(platform::mouseY, 4);
    mouse->update();
    input.loseFocus();
    // Sent in the background and not delivered later: y stays 4 now, and after the restore it is
    // 1, not 10.
    input.mouseEvent(platform::mouseY, 9);
    mouse->update();
    EXPECT_THAT(motion(), ElementsAre(0, 4, 0));
    input.focused = true;
    EXPECT_TRUE(mouse->restore());
    input.mouseEvent(platform::mouseY, 1);
    mouse->update();
    EXPECT_THAT(motion(), ElementsAre(0, 1, 0));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(MouseTest, EachFailingStepIsReportedWithItsMessage) {
    for (SetupFault f : {SetupFault{&platform::NullInput::Source::failCreate,
                                    "Mouse::10 Failed to obtain an Interface to systemmouse"},
                         SetupFault{&platform::NullInput::Source::failFormat,
                                    "Mouse::11 Failed to set the data format for mouse"},
                         SetupFault{&platform::NullInput::Source::failCooperativeLevel,
                                    "Mouse::12 Failed to set cooperative level for mouse"},
                         SetupFault{&platform::NullInput::Source::failBufferSize,
                                    "Mouse::13 Failed to set the buffer size"}}) {
        // One fault at a time, chosen through a pointer to a member and cleared at the end of the
        // round together with the log.
        input.mouse.*f.fault = true;
        EXPECT_FALSE(mouse->setup(window));
        EXPECT_THAT(errors(), ElementsAre(f.message));
        input.mouseEvent(platform::mouseX, 3);
        // Without a device the update must leave the motion at 0, even though an event was sent.
        mouse->update();
        EXPECT_EQ(context->getInt(MOUSE_DX), 0);
        input.mouse.*f.fault = false;
        std::remove("error.log");
    }
    // With all faults off, the same mouse can be set up after its earlier failures; the restore
    // then fails on the scripted acquisition.
    ASSERT_TRUE(mouse->setup(window));
    input.mouse.acquireResults = {InputResult::failed};
    EXPECT_FALSE(mouse->restore());
    EXPECT_THAT(errors(), ElementsAre("Mouse::70 Failed to re-acquire the mouse"));
}

TEST_F(MouseTest, WithoutAnInputSystemItReportsItsOwnMessage) {
    // Set before CreateMouse, which is where the system is requested. The orphan is deleted by
    // hand, since TearDown only knows the fixture's mouse.
    input.failSystem = true;
    iMouse* orphan = CreateMouse(nullptr, context);
    orphan->Delete();
    EXPECT_THAT(errors(), ElementsAre("Mouse::00 Failed to obtain an Interface to DirectInput"));
}

}  // namespace
