// What every input backend's devices share, seen through the headless backend: acquisition in the
// window's foreground, the bounded event buffer, axis scaling, and input with no backend installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/input/InputDeviceBase.h"
#include "platform/null/NullInput.h"

namespace {

using ::testing::ElementsAre;
using platform::DataFormat;
using platform::InputEvent;
using platform::InputResult;

// One row of the table: a reading in the signed 16-bit range, the axis settings, and the value
// wanted from them.
struct Scaling {
    int raw;
    platform::AxisProperties properties;
    int expected;
};

TEST(InputAxis, ScalesARawReadingIntoItsRangeWithDeadZoneAndSaturation) {
    // Dead zone and saturation are in ten-thousandths of the travel from the centre: 300 covers
    // readings up to 983 and 9800 is reached at 32112. Between them the scale starts afresh, so
    // 16384 gives (16384 - 983) / (32112 - 983) = 0.49 of the way to 100. Default settings span 0
    // to 65535 with the centre rounded up to 32768. The last two rows make dead zone and
    // saturation equal, which leaves no span to divide by: a reading is either centre or full.
    const platform::AxisProperties stick{-100, 100, 300, 9800};
    const Scaling table[] = {
        {0, stick, 0},          {983, stick, 0},         {-983, stick, 0},        {32767, stick, 100},
        {-32768, stick, -100},  {32112, stick, 100},     {16384, stick, 49},      {-16384, stick, -49},
        {32767, {}, 65535},     {-32768, {}, 0},         {0, {}, 32768},          {16384, {0, 10, 0, 10000}, 8},
        {100, {-100, 100, 5000, 5000}, 0}, {20000, {-100, 100, 5000, 5000}, 100},
    };
    for (const Scaling& s : table)
        EXPECT_EQ(platform::scaleAxis(s.raw, s.properties), s.expected)
            << s.raw << " in " << s.properties.minimum << ".." << s.properties.maximum << " dead zone "
            << s.properties.deadZone << " saturation " << s.properties.saturation;
}

class InputDeviceTest : public ::testing::Test {
protected:
    InputDeviceTest() {
        // The backend goes in first, because createInputSystem takes no argument and depends on
        // what is installed when it is called.
        platform::useNullInput(&input);
        system = platform::createInputSystem();
    }
    // This body runs before the members are destroyed, so the installed pointer is withdrawn while
    // input still exists.
    ~InputDeviceTest() override { platform::useNullInput(nullptr); }
    // Declared ahead of system and therefore destroyed after it, so the system never outlives its
    // backend.
    platform::NullInput input;
    std::unique_ptr<platform::InputSystem> system;
    int record = 0;
    // No real window is needed: the address of record merely serves as a handle that is not null.
    WindowHandle window = reinterpret_cast<WindowHandle>(&record);
};

TEST_F(InputDeviceTest, AcquisitionNeedsAFormatAndTheForegroundAndSaysWhenNothingChanged) {
    auto keyboard = system->createKeyboard();
    // The refused format must not stick, which the failed acquire on the next line shows.
    EXPECT_FALSE(keyboard->setDataFormat(DataFormat::mouse));
    EXPECT_EQ(keyboard->acquire(), InputResult::failed) << "no format yet";
    ASSERT_TRUE(keyboard->setDataFormat(DataFormat::keyboard));
    EXPECT_FALSE(keyboard->setCooperativeLevel(nullptr));
    ASSERT_TRUE(keyboard->setCooperativeLevel(window));
    ASSERT_TRUE(keyboard->setBufferSize(30));
    input.focused = false;
    EXPECT_EQ(keyboard->acquire(), InputResult::otherApplicationHasPriority);
    InputEvent events[30];
    int count = 30;
    // An acquire refused for want of focus leaves the device reporting lost input, unlike one that
    // was given up with unacquire, whose reads fail.
    EXPECT_EQ(keyboard->readEvents(events, count), InputResult::inputLost) << "to be acquired again";
    input.focused = true;
    // The result is ok and not alreadyAcquired, so regaining the focus does not acquire the device
    // by itself.
    EXPECT_EQ(keyboard->acquire(), InputResult::ok);
    EXPECT_EQ(keyboard->acquire(), InputResult::alreadyAcquired);
    EXPECT_EQ(keyboard->unacquire(), InputResult::ok);
    EXPECT_EQ(keyboard->unacquire(), InputResult::alreadyAcquired);
}

TEST_F(InputDeviceTest, TheBufferKeepsEventsInOrderUpToItsSizeAndOnlyWhileAcquired) {
    auto mouse = system->createMouse();
    ASSERT_TRUE(mouse->setDataFormat(DataFormat::mouse));
    ASSERT_TRUE(mouse->setCooperativeLevel(window));
    InputEvent events[8];
    int count = 8;
    ASSERT_TRUE(mouse->setBufferSize(3));
    input.mouseEvent(platform::mouseX, 1);  // not acquired: not kept
    ASSERT_EQ(mouse->acquire(), InputResult::ok);
    // Four events meet a buffer of three: 2, 3 and 4 are kept and 5 is dropped, so a full buffer
    // loses the newest.
    for (int i = 2; i <= 5; ++i) input.mouseEvent(platform::mouseX, i);
    // The count goes in as the room in the array and comes back as the number of events read. Room
    // for two takes 2 and 3 and leaves 4 for the next read.
    EXPECT_EQ(mouse->readEvents(events, count = 2), InputResult::ok);
    EXPECT_THAT(std::vector<InputEvent>(events, events + count), ElementsAre(InputEvent{0, 2}, InputEvent{0, 3}));
    EXPECT_EQ(mouse->readEvents(events, count = 8), InputResult::ok);
    EXPECT_THAT(std::vector<InputEvent>(events, events + count), ElementsAre(InputEvent{0, 4}));

    input.loseFocus();
    EXPECT_EQ(mouse->readEvents(events, count = 8), InputResult::inputLost);
    // A failed read must also reset the count, or a caller would go through stale events.
    EXPECT_EQ(count, 0);
    mouse->unacquire();
    EXPECT_EQ(mouse->readEvents(events, count = 8), InputResult::failed) << "not acquired";
}

TEST_F(InputDeviceTest, AControllerHasTheObjectsItWasMadeWith) {
    // Three axes and two buttons: X, Y and Z exist and Rz does not, which the checks below rely
    // on.
    input.attach(L"Pad", 3, 2);
    auto pad = system->createController(input.controllers[0].id);
    std::wstring name;
    EXPECT_FALSE(pad->objectInfo(platform::controllerX, name)) << "no format yet";
    ASSERT_TRUE(pad->setDataFormat(DataFormat::controller));
    EXPECT_TRUE(pad->objectInfo(platform::controllerZ, name));
    EXPECT_EQ(name, L"Z Axis");
    EXPECT_FALSE(pad->objectInfo(platform::controllerRz, name));
    // Offsets count buttons from 0 while their names count from 1, so offset 1 is "Button 2" and
    // offset 2 is past the last.
    EXPECT_TRUE(pad->objectInfo(platform::buttonOffset(1), name));
    EXPECT_EQ(name, L"Button 2");
    EXPECT_FALSE(pad->objectInfo(platform::buttonOffset(2), name));
    EXPECT_TRUE(pad->setAxisRange(platform::controllerY, -100, 100));
    EXPECT_FALSE(pad->setAxisRange(platform::controllerRz, -100, 100)) << "an axis it lacks";
    // One above 10000, the whole travel of an axis.
    EXPECT_FALSE(pad->setAxisDeadZone(platform::controllerX, 10001));
    EXPECT_EQ(system->createController(platform::noControllerId), nullptr);
}

TEST(QuietInput, WithNoBackendInstalledDevicesWorkAndNeverReport) {
    platform::useInput(nullptr);
    auto system = platform::createInputSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->attachedControllers().empty());
    auto keyboard = system->createKeyboard();
    int record = 0;
    ASSERT_TRUE(keyboard->setDataFormat(DataFormat::keyboard));
    ASSERT_TRUE(keyboard->setCooperativeLevel(reinterpret_cast<WindowHandle>(&record)));
    ASSERT_TRUE(keyboard->setBufferSize(30));
    EXPECT_EQ(keyboard->acquire(), InputResult::ok);
    InputEvent events[30];
    int count = 30;
    // An empty read is a success with a count of 0, so callers need no special case for a missing
    // backend.
    EXPECT_EQ(keyboard->readEvents(events, count), InputResult::ok);
    EXPECT_EQ(count, 0);
}

}  // namespace
