#pragma once
// What input devices of every backend share: format, foreground acquisition, the event buffer, axis
// properties and the controller state built from raw readings. A backend says when its window is in
// the foreground, hands over events as they happen and, for a controller, its raw readings.
#include <deque>

#include "platform/Input.h"

namespace platform {

// Raw readings run from -32768 to 32767 with the centre at 0.
constexpr int rawAxisMinimum = -32768, rawAxisMaximum = 32767;
// The eight axes of ControllerState in order (x, y, z, rx, ry, rz, two sliders): axis offset / 4.
constexpr int controllerAxes = 8;

struct AxisProperties {
    int minimum = 0, maximum = 65535;
    int deadZone = 0;       // 1/10000 of the way from the centre
    int saturation = 10000;
};
// A raw reading in the axis's range: 0 inside the dead zone, the range's end beyond saturation,
// linear between.
int scaleAxis(int raw, const AxisProperties& properties);

// Which objects a controller has.
struct ControllerShape {
    unsigned axes = 0;  // bit i: axis i of ControllerState
    int pointsOfView = 0;
    int buttons = 0;
};

struct RawControllerState {
    int axes[controllerAxes] = {};
    std::uint32_t pointsOfView[4] = {centredPointOfView, centredPointOfView, centredPointOfView,
                                     centredPointOfView};
    bool buttons[controllerButtons] = {};
};

class InputDeviceBase : public InputDevice {
public:
    explicit InputDeviceBase(DataFormat kind) : kind(kind) {}

    bool setDataFormat(DataFormat format) override;
    bool setCooperativeLevel(WindowHandle window) override;
    bool setBufferSize(int events) override;
    bool setAxisRange(std::uint32_t axis, int minimum, int maximum) override;
    bool setAxisDeadZone(std::uint32_t axis, int tenThousandths) override;
    bool setAxisSaturation(std::uint32_t axis, int tenThousandths) override;
    InputResult acquire() override;
    InputResult unacquire() override;
    InputResult readEvents(InputEvent* events, int& count) override;
    InputResult poll() override;
    InputResult readState(ControllerState& state) override;
    bool objectInfo(std::uint32_t offset, std::wstring& name) override;
    bool pointer(int& x, int& y) override;

    // An event of this device: kept while the device is acquired and its buffer has room.
    void deliver(InputEvent event);
    // The window lost the focus: an acquired device is lost until acquired again.
    void loseFocus();
    // A mouse's pointer is over its window at this client point, or has left it.
    void placePointer(int x, int y);
    void pointerLeft() { pointerOver = false; }
    WindowHandle window() const { return owner; }
    bool isAcquired() const { return acquired; }

protected:
    // Whether the window has the focus now.
    virtual bool inForeground(WindowHandle window) = 0;
    // Controllers: whether it is still attached, what it has, and its readings now.
    virtual bool attached() { return true; }
    virtual ControllerShape shape() { return {}; }
    virtual void readRaw(RawControllerState&) {}
    virtual void pollNative() {}

private:
    AxisProperties* axis(std::uint32_t offset);
    // The result of reading a device that cannot be read now.
    InputResult unreadable() const { return lost ? InputResult::inputLost : InputResult::failed; }

    const DataFormat kind;
    bool formatSet = false;
    WindowHandle owner = nullptr;
    int capacity = 0;
    bool acquired = false;
    bool lost = false;
    std::deque<InputEvent> buffer;
    bool pointerOver = false;
    int pointerX = 0, pointerY = 0;
    AxisProperties axes[controllerAxes];
};

}  // namespace platform
