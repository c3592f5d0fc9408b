#pragma once
// Headless input for tests: the test plays the user at the keyboard, the mouse and the controllers,
// takes the window's focus away, and makes any call fail on demand. Install it with useNullInput;
// it must outlive the devices made while it is installed.
#include <deque>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/support/input/InputDeviceBase.h"

namespace platform {

class NullInput {
public:
    // Faults and counted calls of the devices of one source (the keyboard, the mouse, a controller).
    struct Source {
        bool failCreate = false, failFormat = false, failCooperativeLevel = false, failBufferSize = false;
        // Results the next acquire and read calls give instead of doing their work, one a call. A
        // scripted ok or alreadyAcquired does the work.
        std::deque<InputResult> acquireResults, readResults;
        int acquires = 0, reads = 0;
    };
    struct Controller : Source {
        ControllerId id = noControllerId;
        std::wstring name;
        ControllerShape shape;
        RawControllerState raw;
        bool attached = true;
    };

    NullInput() = default;
    NullInput(const NullInput&) = delete;
    NullInput& operator=(const NullInput&) = delete;
    ~NullInput();

    // Creating an input system fails.
    bool failSystem = false;
    // Whether the application window has the focus.
    bool focused = true;
    Source keyboard, mouse;
    // Attached controllers in the order they are listed.
    std::deque<Controller> controllers;

    // A controller with the first `axes` of x, y, z, rx, ry, rz, the sliders, and `buttons` buttons.
    Controller& attach(const std::wstring& name, int axes, int buttons);
    // An event for every acquired device of the source.
    void key(std::uint32_t scanCode, bool down);
    void mouseEvent(std::uint32_t offset, std::int32_t data);
    // The pointer is over the window at this client point (every mouse device sees it), or leaves it.
    void pointerAt(int x, int y);
    void pointerLeaves();
    // The window loses the focus: every acquired device is lost.
    void loseFocus();
    // The devices of one source are lost (taken away) while the window keeps the focus.
    void loseInput(const Source& source);

    // Used by the backend's devices.
    class Device;
    Controller* find(ControllerId id);
    void forget(Device* device);
    void remember(Device* device);

private:
    void deliver(const Source& source, InputEvent event);
    std::vector<Device*> devices;
    ControllerId nextId = 100;
};

// Installs the headless backend over `input` (not owned); null uninstalls.
void useNullInput(NullInput* input);

}  // namespace platform
