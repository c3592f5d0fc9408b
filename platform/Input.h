#pragma once
// Input: the system keyboard and mouse as buffered event devices, and game controllers read as a
// whole state. Backends: platform/sdl (SDL2 events and joysticks) and platform/null (scripted, for
// tests). The system programs against these classes only.
//
// Every device works in the foreground of one application window and never takes it for itself:
// events arrive only while that window has the focus and the device is acquired; losing the focus
// loses the device, and it must be acquired again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace platform {

enum class InputResult {
    ok,
    alreadyAcquired,             // acquire of an acquired device, unacquire of one that is not
    otherApplicationHasPriority, // the window is not in the foreground, so the device cannot be had
    inputLost,                   // the device was taken away (focus lost, controller gone): acquire again
    failed,
};
// The results a caller can go on with; everything else is a failure.
constexpr bool succeeded(InputResult result) {
    return result == InputResult::ok || result == InputResult::alreadyAcquired;
}

enum class DataFormat { keyboard, mouse, controller };

// One buffered event. Keyboard: offset the key's PC set-1 scan code (extended keys 0x80 + code).
// Mouse: offset a MouseOffset. Data: 0x80 set while a key or button is down; for motion, the signed
// relative count.
struct InputEvent {
    std::uint32_t offset = 0;
    std::uint32_t data = 0;
    bool operator==(const InputEvent&) const = default;
};
constexpr std::uint32_t pressedBit = 0x80;

enum MouseOffset : std::uint32_t { mouseX = 0, mouseY = 4, mouseWheel = 8, mouseButton0 = 12 };
constexpr int mouseButtons = 4;
// What one notch of the wheel counts.
constexpr int wheelNotch = 120;

// The state of a controller, axes in the range set for them.
struct ControllerState {
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t rx = 0, ry = 0, rz = 0;
    std::int32_t sliders[2] = {};
    std::uint32_t pointsOfView[4] = {};  // hundredths of a degree clockwise from ahead; centred: all ones
    std::uint8_t buttons[128] = {};      // pressedBit while down
};
constexpr int controllerButtons = 128;
constexpr std::uint32_t centredPointOfView = 0xFFFFFFFFu;

// Where a controller's objects lie in ControllerState: the offsets objects are addressed by.
enum ControllerOffset : std::uint32_t {
    controllerX = offsetof(ControllerState, x),
    controllerY = offsetof(ControllerState, y),
    controllerZ = offsetof(ControllerState, z),
    controllerRx = offsetof(ControllerState, rx),
    controllerRy = offsetof(ControllerState, ry),
    controllerRz = offsetof(ControllerState, rz),
    controllerSliders = offsetof(ControllerState, sliders),
    controllerPointsOfView = offsetof(ControllerState, pointsOfView),
    controllerButton0 = offsetof(ControllerState, buttons),
};
constexpr std::uint32_t buttonOffset(int button) { return controllerButton0 + static_cast<std::uint32_t>(button); }

// Identifies one attached controller for as long as it stays attached.
using ControllerId = std::int32_t;
constexpr ControllerId noControllerId = -1;

struct ControllerInstance {
    ControllerId id = noControllerId;
    std::wstring name;
};

class InputDevice {
public:
    InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;
    virtual ~InputDevice() = default;

    // A format of another kind of device is refused.
    virtual bool setDataFormat(DataFormat format) = 0;
    // Non-exclusive, foreground, for this window.
    virtual bool setCooperativeLevel(WindowHandle window) = 0;
    // How many events wait to be read; later ones are dropped until there is room.
    virtual bool setBufferSize(int events) = 0;
    // Axis properties of a controller, addressed by the axis's offset. Dead zone and saturation are in
    // 1/10000 of the way from the centre to either end.
    virtual bool setAxisRange(std::uint32_t axis, int minimum, int maximum) = 0;
    virtual bool setAxisDeadZone(std::uint32_t axis, int tenThousandths) = 0;
    virtual bool setAxisSaturation(std::uint32_t axis, int tenThousandths) = 0;

    virtual InputResult acquire() = 0;
    virtual InputResult unacquire() = 0;
    // Takes up to `count` waiting events, oldest first, into `events`; `count` becomes how many.
    virtual InputResult readEvents(InputEvent* events, int& count) = 0;
    virtual InputResult poll() = 0;
    virtual InputResult readState(ControllerState& state) = 0;
    // Whether the controller has an object at this offset of its format; its name when it has.
    virtual bool objectInfo(std::uint32_t offset, std::wstring& name) = 0;
    /// Mouse: where the pointer was last seen over the device's window, in client pixels from the
    /// top-left corner (x to the right, y down); false while it is not over the window or has not
    /// been seen yet. Read by the mouse component once a frame.
    virtual bool pointer(int& x, int& y) = 0;
};

class InputSystem {
public:
    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    virtual ~InputSystem() = default;

    // Null when there is no such device. Devices go before the system that made them.
    virtual std::unique_ptr<InputDevice> createKeyboard() = 0;
    virtual std::unique_ptr<InputDevice> createMouse() = 0;
    virtual std::unique_ptr<InputDevice> createController(ControllerId id) = 0;
    // The controllers attached now, in the backend's order.
    virtual std::vector<ControllerInstance> attachedControllers() = 0;
};

// The backend in use, installed once (by main for the real one, by a test fixture for the headless
// one); null uninstalls. With none installed, input is quiet: a keyboard and a mouse that never
// report anything, and no controllers.
using InputFactory = std::unique_ptr<InputSystem> (*)();
void useInput(InputFactory factory);
// A new input system from the installed backend; null when the backend cannot give one.
std::unique_ptr<InputSystem> createInputSystem();

}  // namespace platform
