// The SDL input backend on SDL's offscreen video driver: keyboard and mouse events as SDL delivers
// them, and controllers through SDL's virtual joysticks, read by the system's own components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Utf8.h"
#include "core/iContext.h"
#include "input/iJoystick.h"
#include "input/iKeyboard.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindowing.h"
#include "support/ScratchDirectory.h"

namespace platform {
// Lives in the event's own namespace so that GoogleTest finds it by argument-dependent lookup.
// Values print in decimal: a press of F shows as {33, 128}, not {0x21, 0x80}.
void PrintTo(const InputEvent& e, std::ostream* os) { *os << "{" << e.offset << ", " << e.data << "}"; }
}  // namespace platform

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::InputResult;

// Chosen before the windowing backend starts SDL's video.
struct OffscreenDriver {
    // The last argument overwrites a driver already set in the environment, so the tests do not
    // open windows on a real display.
    OffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// Tests push SDL events, pump them through the windowing backend as the frame loop would, and then
// read what the input device has gathered. An event that was pushed but not pumped has not reached
// the device yet.
class SdlInputTest : public ::testing::Test {
protected:
    // Two windows are made so that events meant for another window can be told apart. The focus
    // given at the end is what lets open() acquire a device at once.
    void SetUp() override {
        ASSERT_TRUE(windowing.available()) << SDL_GetError();
        ASSERT_NE(system, nullptr);
        platform::WindowRequest request;
        request.title = L"velmora";
        request.size = {800, 600};
        window = windowing.createWindow(request);
        ASSERT_NE(window, nullptr);
        other = windowing.createWindow(request);
        // The offscreen driver gives no window the focus; the display server would say this.
        focus(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error. SDL copies the event, so a local one may be passed.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Takes SDL's events as the frame loop does, so the input backend hears them.
    void pump() {
        platform::Message m;
        // The body is empty because taking the messages is the whole point; the loop ends when the
        // queue is empty.
        while (windowing.peekMessage(m)) {}
    }
    // Pumps at once, so the focus change has taken effect when this returns.
    void focus(WindowHandle w, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = w->id;
        e.window.event = what;
        push(e);
        pump();
    }
    // The event starts zeroed, and its pressed or released state follows from the type so the two
    // cannot disagree. Only the scan code identifies the key; the layout-dependent key symbol
    // stays 0.
    static SDL_Event key(WindowHandle w, Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = w->id;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        return e;
    }
    // A device of the window, ready to be read.
    std::unique_ptr<platform::InputDevice> open(std::unique_ptr<platform::InputDevice> device, platform::DataFormat format) {
        // EXPECT instead of ASSERT, because an ASSERT needs a function that returns void.
        EXPECT_NE(device, nullptr);
        if (!device) return device;
        EXPECT_TRUE(device->setDataFormat(format));
        EXPECT_TRUE(device->setCooperativeLevel(window));
        EXPECT_TRUE(device->setBufferSize(30));
        // Comes last, after format, window and buffer size are set, and gives ok only while the
        // window has the focus.
        EXPECT_EQ(device->acquire(), InputResult::ok);
        return device;
    }
    // count goes in as the capacity of the array and comes out as the number of events read; only
    // that many are copied into the result. The 30 matches the buffer size set in open().
    static std::vector<platform::InputEvent> read(platform::InputDevice& device) {
        platform::InputEvent events[30];
        int count = 30;
        EXPECT_EQ(device.readEvents(events, count), InputResult::ok);
        return {events, events + count};
    }

    // Members are initialized in the order they are declared, so the driver variable is set before
    // SdlWindowing starts. Moving this line below the next one would let SDL pick its normal
    // driver.
    OffscreenDriver driver;
    platform::SdlWindowing windowing;
    platform::SdlInput input{windowing};
    // Made first, so SDL's joysticks are up for the fixtures built on this one.
    std::unique_ptr<platform::InputSystem> system = platform::createInputSystem();
    WindowHandle window = nullptr, other = nullptr;
};

// Seven SDL events become two: the five repeats are dropped. The data is 0x80 for a press and 0
// for a release.
TEST_F(SdlInputTest, AKeyHeldThroughItsAutoRepeatIsOnePressAndOneRelease) {
    auto keyboard = open(system->createKeyboard(), platform::DataFormat::keyboard);
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_F));
    for (int i = 0; i < 5; ++i) push(key(window, SDL_KEYDOWN, SDL_SCANCODE_F, 1));
    push(key(window, SDL_KEYUP, SDL_SCANCODE_F));
    pump();
    EXPECT_THAT(read(*keyboard), ElementsAre(platform::InputEvent{0x21, 0x80}, platform::InputEvent{0x21, 0}));
}

// Six key presses go in and four events come out. Extended keys carry the 0x80 offset: keypad
// Enter is 0x80 + 0x1C = 0x9C and PageUp is 0x80 + 0x49 = 0xC9. The press of A is dropped because
// it belongs to the other window.
TEST_F(SdlInputTest, KeysArriveAsSetOneScanCodesOnlyFromTheDevicesWindow) {
    auto keyboard = open(system->createKeyboard(), platform::DataFormat::keyboard);
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_W));
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_PAGEUP));
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS));
    push(key(other, SDL_KEYDOWN, SDL_SCANCODE_A));
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_AUDIOPLAY));  // no set-1 code: never an event
    pump();
    EXPECT_THAT(read(*keyboard), ElementsAre(platform::InputEvent{0x11, 0x80}, platform::InputEvent{0xC9, 0x80},
                                             platform::InputEvent{0x9C, 0x80}, platform::InputEvent{0x4E, 0x80}));
}

TEST_F(SdlInputTest, LosingTheFocusLosesTheDeviceUntilTheWindowHasItAgain) {
    auto keyboard = open(system->createKeyboard(), platform::DataFormat::keyboard);
    focus(window, SDL_WINDOWEVENT_FOCUS_LOST);
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_W));
    pump();
    platform::InputEvent events[30];
    int count = 30;
    EXPECT_EQ(keyboard->readEvents(events, count), InputResult::inputLost);
    // A failed read sets count to 0, so the caller does not take the array's contents for events.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keyboard->acquire(), InputResult::otherApplicationHasPriority);
    focus(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Regaining the focus does not acquire the device by itself; the call does. A second call
    // reports that it is already held, which is not an error.
    EXPECT_EQ(keyboard->acquire(), InputResult::ok);
    EXPECT_EQ(keyboard->acquire(), InputResult::alreadyAcquired);
    push(key(window, SDL_KEYUP, SDL_SCANCODE_W));
    pump();
    // Only the release arrives. The press made without the focus is not delivered late, so a
    // reader may see a release with no press before it.
    EXPECT_THAT(read(*keyboard), ElementsAre(platform::InputEvent{0x11, 0}));
}

// Relative motion passes unchanged, with -2 stored as its unsigned 32-bit pattern 4294967294. One
// wheel notch counts 120, so -1 becomes -120.
TEST_F(SdlInputTest, TheMouseGivesRelativeMotionWheelNotchesAndButtons) {
    auto mouse = open(system->createMouse(), platform::DataFormat::mouse);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window->id;
    motion.motion.xrel = 3;
    motion.motion.yrel = -2;
    push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window->id;
    wheel.wheel.y = -1;
    push(wheel);
    // SDL numbers the middle button 2 and the right one 3, while the device puts right at offset 1
    // and middle at offset 2, so the two are swapped on the way. The X2 button yields no event.
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X2}) {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.windowID = window->id;
        click.button.button = button;
        push(click);
    }
    pump();
    EXPECT_THAT(read(*mouse),
                ElementsAre(platform::InputEvent{platform::mouseX, 3},
                            platform::InputEvent{platform::mouseY, static_cast<std::uint32_t>(-2)},
                            platform::InputEvent{platform::mouseWheel, static_cast<std::uint32_t>(-120)},
                            platform::InputEvent{platform::mouseButton0 + 1, 0x80},
                            platform::InputEvent{platform::mouseButton0 + 2, 0x80}));
}

TEST_F(SdlInputTest, TheKeyboardComponentSeesKeysThroughTheBackend) {
    // Declared before the context and the keyboard are created, so the scratch directory is there
    // for as long as they live.
    testsupport::ScratchDirectory scratch;
    iContext* context = CreateContext();
    iKeyboard* keyboard = CreateKeyboard(nullptr, context);
    ASSERT_TRUE(keyboard->setup(window));
    push(key(window, SDL_KEYDOWN, SDL_SCANCODE_X));
    pump();
    keyboard->update();
    EXPECT_TRUE(context->actionPressed(ACTION_SELECT_CAMERA)) << "Select Camera, on X";
    keyboard->Delete();
    context->Delete();
    // Checked after both deletions, so an error reported while shutting down would be caught too.
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

// A virtual controller SDL presents as attached, detached when the object goes.
class VirtualController {
public:
    // If attaching fails, the index is negative and the controller stays unopened; ready() then
    // returns false, which the fixtures assert on.
    VirtualController(const char* name, int axes, int buttons) {
        SDL_VirtualJoystickDesc description{};
        // SDL refuses a description whose version does not match the structure it was built with.
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = static_cast<Uint16>(axes);
        description.nbuttons = static_cast<Uint16>(buttons);
        description.name = name;
        index = SDL_JoystickAttachVirtualEx(&description);
        // The instance id is kept because a device index can shift when other controllers come or
        // go, while the id stays with this one.
        if (index >= 0) id = SDL_JoystickGetDeviceInstanceID(index);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualController() { detach(); }
    // May be called early by a test and again by the destructor: the null pointer makes the second
    // call do nothing.
    void detach() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // Looks the device up by its id again, since the index from the constructor may now name
        // another controller.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    bool ready() const { return joystick != nullptr; }
    // SDL applies a value set here at its next joystick update, not at once.
    void axis(int which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, which, value); }
    void button(int which, bool down) { SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0); }

private:
    int index = -1;
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
};

// Adds a virtual controller and the joystick component that should find it. The base members come
// first, so SDL's joysticks are running before the pad is attached.
class SdlControllerTest : public SdlInputTest {
protected:
    void SetUp() override {
        SdlInputTest::SetUp();
        ASSERT_TRUE(pad.ready()) << SDL_GetError();
    }
    void TearDown() override {
        // The joystick goes before the context it was created with.
        joystick->Delete();
        context->Delete();
    }
    std::string text(int table, int row) const { return toUtf8(context->getText(table, row)); }

    testsupport::ScratchDirectory scratch;
    // Made after the input system, which has started SDL's joysticks.
    VirtualController pad{"Velmora Test Pad", 3, 12};
    iContext* context = CreateContext();
    // Must stay below context, whose value it uses while the fixture is being constructed.
    iJoystick* joystick = CreateJoystick(nullptr, context);
};

// Rows count from 0 and names from 1, so row 11 holds "Button 12". The pad has twelve buttons,
// which leaves row 12 empty.
TEST_F(SdlControllerTest, AVirtualControllerIsListedWithItsNameAndButtons) {
    EXPECT_TRUE(joystick->interrogate(nullptr));
    ASSERT_EQ(context->getInt(CONTROLLER_COUNT), 1);
    EXPECT_EQ(text(CONTROLLER_NAMES, 0), "Velmora Test Pad");
    EXPECT_EQ(text(BUTTON_NAMES, 0), "Button 1");
    EXPECT_EQ(text(BUTTON_NAMES, 11), "Button 12");
    EXPECT_EQ(text(BUTTON_NAMES, 12), "");
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

TEST_F(SdlControllerTest, ItsAxesAndButtonsArriveInTheContext) {
    // The list of controllers is filled first; CONTROLLER then picks entry 0 of it and setup opens
    // that one.
    joystick->interrogate(nullptr);
    context->setInt(CONTROLLER, 0);
    context->setInt(CONTROLLER_FLAGS, 2 | 4);  // use the z axes, reverse y
    ASSERT_TRUE(joystick->setup(window));
    // Full deflection, 32767, becomes 100. The y axis gets the same value but reads -100 because
    // of the reverse flag, and -16384 on z is expected as -49, not a rounded -50.
    pad.axis(0, 32767);
    pad.axis(1, 32767);
    pad.axis(2, -16384);
    pad.button(0, true);
    pad.button(11, true);
    joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), 100);
    EXPECT_EQ(context->getInt(JOY_Y), -100);
    EXPECT_EQ(context->getInt(JOY_Z), -49);
    EXPECT_EQ(context->getInt(JOY_RZ), 0) << "three axes: no z rotation";
    EXPECT_TRUE(context->joystickButton(0));
    EXPECT_TRUE(context->joystickButton(11));
    EXPECT_FALSE(context->joystickButton(1));

    // 500 of 32767 is about 1.5 percent, which would scale to 1 without the dead zone.
    pad.axis(0, 500);  // inside the dead zone
    pad.button(0, false);
    joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), 0);
    EXPECT_FALSE(context->joystickButton(0));

    // Unplugged: the last values stay, and nothing is reported.
    pad.axis(0, -32768);
    // Detached before any update has read the full left deflection set above, so x must stay 0 and
    // not become -100. Three frames check that repeated updates of a missing controller also leave
    // the values alone.
    pad.detach();
    for (int frame = 0; frame < 3; ++frame) joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), 0);
    EXPECT_TRUE(context->joystickButton(11));
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

TEST_F(SdlControllerTest, AControllerPluggedBackInIsReadAgain) {
    joystick->interrogate(nullptr);
    context->setInt(CONTROLLER, 0);
    context->setInt(CONTROLLER_FLAGS, 0);
    ASSERT_TRUE(joystick->setup(window));
    pad.axis(0, 32767);
    joystick->update();
    ASSERT_EQ(context->getInt(JOY_X), 100);
    pad.detach();
    // A frame with the controller gone, so the component meets the loss before the replacement
    // appears.
    joystick->update();

    // The same controller comes back (under a new id, as SDL gives it).
    VirtualController again{"Velmora Test Pad", 3, 12};
    ASSERT_TRUE(again.ready()) << SDL_GetError();
    // The opposite end of the axis: -100 can only come from the new controller, because the old
    // one left 100 behind. Button 4 was not pressed before either.
    again.axis(0, -32768);
    again.button(4, true);
    pump();
    // Two frames are allowed for the controller to come back; the values are checked after the
    // second.
    joystick->update();
    joystick->update();
    EXPECT_EQ(context->getInt(JOY_X), -100);
    EXPECT_TRUE(context->joystickButton(4));
    EXPECT_THAT(testsupport::ScratchDirectory::errors(), IsEmpty());
}

}  // namespace
