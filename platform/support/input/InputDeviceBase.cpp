#include "platform/support/input/InputDeviceBase.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int fullScale = 10000;
const wchar_t* const axisNames[controllerAxes] = {L"X Axis",     L"Y Axis",     L"Z Axis",   L"X Rotation",
                                                  L"Y Rotation", L"Z Rotation", L"Slider 1", L"Slider 2"};
}  // namespace

int scaleAxis(int raw, const AxisProperties& p) {
    // How far from the centre, as a fraction of the way to the end on that side.
    double away = raw >= 0 ? raw / double(rawAxisMaximum) : raw / double(-rawAxisMinimum);
    double magnitude = std::min(std::fabs(away), 1.0) * fullScale;
    double fraction;
    if (magnitude <= p.deadZone)
        fraction = 0;
    else if (magnitude >= p.saturation || p.saturation <= p.deadZone)
        fraction = 1;
    else
        fraction = (magnitude - p.deadZone) / (p.saturation - p.deadZone);
    double centre = (double(p.minimum) + p.maximum) / 2, half = (double(p.maximum) - p.minimum) / 2;
    return static_cast<int>(std::lround(centre + (away < 0 ? -fraction : fraction) * half));
}

bool InputDeviceBase::setDataFormat(DataFormat format) {
    if (format != kind || acquired) return false;
    formatSet = true;
    return true;
}

bool InputDeviceBase::setCooperativeLevel(WindowHandle window) {
    if (!window || acquired) return false;
    owner = window;
    return true;
}

bool InputDeviceBase::setBufferSize(int events) {
    if (events < 0 || acquired) return false;
    capacity = events;
    return true;
}

AxisProperties* InputDeviceBase::axis(std::uint32_t offset) {
    if (kind != DataFormat::controller || !formatSet || offset % 4 != 0 || offset / 4 >= controllerAxes) return nullptr;
    if (!(shape().axes & (1u << (offset / 4)))) return nullptr;
    return &axes[offset / 4];
}

bool InputDeviceBase::setAxisRange(std::uint32_t offset, int minimum, int maximum) {
    AxisProperties* p = axis(offset);
    if (!p || minimum >= maximum) return false;
    p->minimum = minimum;
    p->maximum = maximum;
    return true;
}

bool InputDeviceBase::setAxisDeadZone(std::uint32_t offset, int tenThousandths) {
    AxisProperties* p = axis(offset);
    if (!p || tenThousandths < 0 || tenThousandths > fullScale) return false;
    p->deadZone = tenThousandths;
    return true;
}

bool InputDeviceBase::setAxisSaturation(std::uint32_t offset, int tenThousandths) {
    AxisProperties* p = axis(offset);
    if (!p || tenThousandths < 0 || tenThousandths > fullScale) return false;
    p->saturation = tenThousandths;
    return true;
}

InputResult InputDeviceBase::acquire() {
    if (!formatSet || !attached()) return InputResult::failed;
    if (acquired) return InputResult::alreadyAcquired;
    if (!owner || !inForeground(owner)) {
        // Reads then say the device is lost, so a reader that acquires again on that has it as soon
        // as the window comes to the front, even when no activation news follows (the window took
        // the focus just after this attempt).
        lost = true;
        return InputResult::otherApplicationHasPriority;
    }
    acquired = true;
    lost = false;
    buffer.clear();
    return InputResult::ok;
}

InputResult InputDeviceBase::unacquire() {
    lost = false;
    if (!acquired) return InputResult::alreadyAcquired;
    acquired = false;
    buffer.clear();
    return InputResult::ok;
}

void InputDeviceBase::deliver(InputEvent event) {
    if (acquired && static_cast<int>(buffer.size()) < capacity) buffer.push_back(event);
}

void InputDeviceBase::placePointer(int x, int y) {
    pointerOver = true;
    pointerX = x;
    pointerY = y;
}

bool InputDeviceBase::pointer(int& x, int& y) {
    if (kind != DataFormat::mouse || !pointerOver) return false;
    x = pointerX;
    y = pointerY;
    return true;
}

void InputDeviceBase::loseFocus() {
    if (!acquired) return;
    acquired = false;
    lost = true;
    buffer.clear();
}

InputResult InputDeviceBase::readEvents(InputEvent* events, int& count) {
    int wanted = count;
    count = 0;
    if (kind == DataFormat::controller || capacity == 0 || wanted < 0) return InputResult::failed;
    if (!acquired) return unreadable();
    while (count < wanted && !buffer.empty()) {
        events[count++] = buffer.front();
        buffer.pop_front();
    }
    return InputResult::ok;
}

InputResult InputDeviceBase::poll() {
    if (!acquired) return unreadable();
    pollNative();
    return InputResult::ok;
}

InputResult InputDeviceBase::readState(ControllerState& state) {
    if (kind != DataFormat::controller) return InputResult::failed;
    if (!acquired) return unreadable();
    if (!attached()) {
        acquired = false;
        lost = true;
        return InputResult::inputLost;
    }
    RawControllerState raw;
    readRaw(raw);
    const ControllerShape has = shape();
    std::int32_t* values[controllerAxes] = {&state.x,  &state.y,  &state.z,          &state.rx,
                                            &state.ry, &state.rz, &state.sliders[0], &state.sliders[1]};
    for (int i = 0; i < controllerAxes; ++i) *values[i] = (has.axes & (1u << i)) ? scaleAxis(raw.axes[i], axes[i]) : 0;
    for (int i = 0; i < 4; ++i) state.pointsOfView[i] = i < has.pointsOfView ? raw.pointsOfView[i] : centredPointOfView;
    for (int j = 0; j < controllerButtons; ++j) state.buttons[j] = j < has.buttons && raw.buttons[j] ? pressedBit : 0;
    return InputResult::ok;
}

bool InputDeviceBase::objectInfo(std::uint32_t offset, std::wstring& name) {
    if (kind != DataFormat::controller || !formatSet) return false;
    const ControllerShape has = shape();
    if (offset < controllerPointsOfView) {
        if (offset % 4 != 0 || !(has.axes & (1u << (offset / 4)))) return false;
        name = axisNames[offset / 4];
        return true;
    }
    if (offset < controllerButton0) {
        int pov = static_cast<int>((offset - controllerPointsOfView) / 4);
        if (offset % 4 != 0 || pov >= has.pointsOfView) return false;
        name = L"Point of View " + std::to_wstring(pov + 1);
        return true;
    }
    int button = static_cast<int>(offset - controllerButton0);
    if (button >= has.buttons || button >= controllerButtons) return false;
    name = L"Button " + std::to_wstring(button + 1);
    return true;
}

}  // namespace platform
