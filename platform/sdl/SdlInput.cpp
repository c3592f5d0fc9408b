#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <vector>

#include "platform/support/input/InputDeviceBase.h"
#include "platform/services/text/WideText.h"
#include "platform/sdl/NativeWindow.h"
#include "platform/sdl/SdlScanCodes.h"

namespace platform {

namespace {

// SDL's joystick axes by index onto the axes of ControllerState: x, y, z, then the z rotation (the
// twist of a stick, the second stick's vertical of many pads), the other rotations and the sliders.
constexpr int axisSlot[controllerAxes] = {0, 1, 2, 5, 3, 4, 6, 7};

std::uint32_t pointOfView(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return centredPointOfView;
    }
}

// Mouse buttons in the order of the mouse format: left, right, middle, first side button.
int mouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        default: return -1;
    }
}

class SdlDevice : public InputDeviceBase {
public:
    SdlDevice(SdlInput::Hub& hub, DataFormat kind);
    ~SdlDevice() override;

    // The window's SDL id, 0 when it has none (not set yet, or destroyed).
    Uint32 windowId() const { return window() ? window()->id : 0; }
    DataFormat format() const { return kind; }

protected:
    bool inForeground(WindowHandle window) override;

private:
    SdlInput::Hub& hub;
    DataFormat kind;
};

}  // namespace

// Routes SDL's events to the devices of the windows they belong to, and follows the focus.
class SdlInput::Hub {
public:
    explicit Hub(SdlWindowing& windowing) : windowing(windowing) {
        if (SDL_Window* focus = SDL_GetKeyboardFocus()) focused = SDL_GetWindowID(focus);
        listener = windowing.addListener([this](const SDL_Event& event) { route(event); });
    }
    ~Hub() { windowing.removeListener(listener); }

    bool hasFocus(WindowHandle window) const {
        if (!window || !window->sdl) return false;
        return SDL_GetKeyboardFocus() == window->sdl || focused == window->id;
    }
    void add(SdlDevice* device) { devices.push_back(device); }
    void remove(SdlDevice* device) { std::erase(devices, device); }

private:
    void route(const SDL_Event& event);
    void send(DataFormat kind, Uint32 windowId, InputEvent event);
    // Where the pointer is follows the events whether or not a device is acquired.
    void placePointer(Uint32 windowId, int x, int y) {
        for (SdlDevice* d : devices)
            if (d->format() == DataFormat::mouse && d->windowId() == windowId) d->placePointer(x, y);
    }

    SdlWindowing& windowing;
    int listener = 0;
    // The window that has the keyboard focus by the events seen so far.
    Uint32 focused = 0;
    std::vector<SdlDevice*> devices;
};

namespace {

SdlInput::Hub* installed = nullptr;

class SdlController final : public SdlDevice {
public:
    SdlController(SdlInput::Hub& hub, SDL_Joystick* joystick)
        : SdlDevice(hub, DataFormat::controller), joystick(joystick), guid(SDL_JoystickGetGUID(joystick)),
          id(SDL_JoystickInstanceID(joystick)) {}
    ~SdlController() override { SDL_JoystickClose(joystick); }

protected:
    // A controller plugged back in comes back under a new id; the same kind of controller attached
    // since (a later id) is taken up in its place, so acquiring it again works as it does for a device
    // that was only lost.
    bool attached() override {
        if (SDL_JoystickGetAttached(joystick)) return true;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            SDL_JoystickID later = SDL_JoystickGetDeviceInstanceID(index);
            SDL_JoystickGUID kind = SDL_JoystickGetDeviceGUID(index);
            if (later <= id || SDL_memcmp(&guid, &kind, sizeof guid) != 0) continue;
            SDL_Joystick* again = SDL_JoystickOpen(index);
            if (!again) continue;
            SDL_JoystickClose(joystick);
            joystick = again;
            id = later;
            return true;
        }
        return false;
    }
    ControllerShape shape() override {
        ControllerShape has;
        for (int i = 0; i < std::min(SDL_JoystickNumAxes(joystick), controllerAxes); ++i) has.axes |= 1u << axisSlot[i];
        has.pointsOfView = std::clamp(SDL_JoystickNumHats(joystick), 0, 4);
        has.buttons = std::clamp(SDL_JoystickNumButtons(joystick), 0, controllerButtons);
        return has;
    }
    void readRaw(RawControllerState& raw) override {
        for (int i = 0; i < std::min(SDL_JoystickNumAxes(joystick), controllerAxes); ++i)
            raw.axes[axisSlot[i]] = SDL_JoystickGetAxis(joystick, i);
        for (int i = 0; i < std::min(SDL_JoystickNumHats(joystick), 4); ++i)
            raw.pointsOfView[i] = pointOfView(SDL_JoystickGetHat(joystick, i));
        for (int j = 0; j < std::min(SDL_JoystickNumButtons(joystick), controllerButtons); ++j)
            raw.buttons[j] = SDL_JoystickGetButton(joystick, j) != 0;
    }
    void pollNative() override { SDL_JoystickUpdate(); }

private:
    SDL_Joystick* joystick;
    SDL_JoystickGUID guid;
    SDL_JoystickID id;
};

class SdlInputSystem final : public InputSystem {
public:
    explicit SdlInputSystem(SdlInput::Hub& hub) : hub(hub) {
        // SDL would drop controller input while none of our windows has the focus; we decide that
        // ourselves, per device.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        joysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    ~SdlInputSystem() override {
        if (joysticks) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    std::unique_ptr<InputDevice> createKeyboard() override { return std::make_unique<SdlDevice>(hub, DataFormat::keyboard); }
    std::unique_ptr<InputDevice> createMouse() override { return std::make_unique<SdlDevice>(hub, DataFormat::mouse); }

    std::unique_ptr<InputDevice> createController(ControllerId id) override {
        if (!joysticks || id == noControllerId) return nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) != id) continue;
            SDL_Joystick* joystick = SDL_JoystickOpen(index);
            if (!joystick) return nullptr;
            return std::make_unique<SdlController>(hub, joystick);
        }
        return nullptr;
    }

    std::vector<ControllerInstance> attachedControllers() override {
        std::vector<ControllerInstance> found;
        if (!joysticks) return found;
        SDL_JoystickUpdate();  // notices controllers plugged in or out since the last look
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            const char* name = SDL_JoystickNameForIndex(index);
            found.push_back({SDL_JoystickGetDeviceInstanceID(index), widen(name ? name : "")});
        }
        return found;
    }

private:
    SdlInput::Hub& hub;
    bool joysticks = false;
};

std::unique_ptr<InputSystem> createSdlInputSystem() {
    if (!installed) return nullptr;
    return std::make_unique<SdlInputSystem>(*installed);
}

}  // namespace

void SdlInput::Hub::route(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused = event.window.windowID;
            } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                for (SdlDevice* d : devices)
                    if (d->format() == DataFormat::mouse && d->windowId() == event.window.windowID) d->pointerLeft();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (focused == event.window.windowID) focused = 0;
                for (SdlDevice* d : devices)
                    if (d->windowId() == event.window.windowID) d->loseFocus();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key held down is one press until it is let go.
            if (event.key.repeat) break;
            if (std::uint32_t code = setOneCode(event.key.keysym.scancode))
                send(DataFormat::keyboard, event.key.windowID, {code, event.type == SDL_KEYDOWN ? pressedBit : 0u});
            break;
        case SDL_MOUSEMOTION:
            placePointer(event.motion.windowID, event.motion.x, event.motion.y);
            if (event.motion.xrel)
                send(DataFormat::mouse, event.motion.windowID, {mouseX, static_cast<std::uint32_t>(event.motion.xrel)});
            if (event.motion.yrel)
                send(DataFormat::mouse, event.motion.windowID, {mouseY, static_cast<std::uint32_t>(event.motion.yrel)});
            break;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches)
                send(DataFormat::mouse, event.wheel.windowID, {mouseWheel, static_cast<std::uint32_t>(notches * wheelNotch)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            placePointer(event.button.windowID, event.button.x, event.button.y);
            int button = mouseButton(event.button.button);
            if (button >= 0)
                send(DataFormat::mouse, event.button.windowID,
                     {mouseButton0 + static_cast<std::uint32_t>(button), event.type == SDL_MOUSEBUTTONDOWN ? pressedBit : 0u});
            break;
        }
        default: break;
    }
}

void SdlInput::Hub::send(DataFormat kind, Uint32 windowId, InputEvent event) {
    if (windowId == 0) return;
    for (SdlDevice* d : devices)
        if (d->format() == kind && d->windowId() == windowId) d->deliver(event);
}

SdlDevice::SdlDevice(SdlInput::Hub& hub, DataFormat kind) : InputDeviceBase(kind), hub(hub), kind(kind) { hub.add(this); }

SdlDevice::~SdlDevice() { hub.remove(this); }

bool SdlDevice::inForeground(WindowHandle window) { return hub.hasFocus(window); }

SdlInput::SdlInput(SdlWindowing& windowing) : hub(std::make_unique<Hub>(windowing)) {
    installed = hub.get();
    useInput(createSdlInputSystem);
}

SdlInput::~SdlInput() {
    if (installed != hub.get()) return;
    installed = nullptr;
    useInput(nullptr);
}

}  // namespace platform
