/*
 * Feeds input devices from data held in a NullInput: a keyboard, a mouse and a list of
 * controllers, each of them a source that devices are tied to. Key and mouse events are pushed
 * through the list of devices to those whose source matches, while a controller's state is fetched
 * when its device is read. useNullInput chooses the NullInput that the registered factory serves.
 * It must outlive its devices, which hold a reference to it, enter its list when made and leave it
 * when destroyed.
 */
#include "platform/null/NullInput.h"

#include <algorithm>

namespace platform {

namespace {
NullInput* world = nullptr;
}

// A device of one source; it looks its controller up on every call, so a detached one is noticed.
class NullInput::Device final : public InputDeviceBase {
public:
    Device(NullInput& input, DataFormat kind, Source* source, ControllerId id)
        : InputDeviceBase(kind), input(input), fixed(source), id(id) {
        input.remember(this);
    }
    ~Device() override { input.forget(this); }

    const Source* source() { return fixed ? fixed : input.find(id); }

    bool setDataFormat(DataFormat format) override {
        // A controller that is no longer found has no source and so no scripted failure; the base
        // class then decides.
        return !(source() && source()->failFormat) && InputDeviceBase::setDataFormat(format);
    }
    bool setCooperativeLevel(WindowHandle window) override {
        return !(source() && source()->failCooperativeLevel) && InputDeviceBase::setCooperativeLevel(window);
    }
    bool setBufferSize(int events) override {
        return !(source() && source()->failBufferSize) && InputDeviceBase::setBufferSize(events);
    }
    InputResult acquire() override {
        Source* s = mutableSource();
        if (s) ++s->acquires;
        // One scripted result is used up per call. A scripted success still runs the base acquire,
        // but returns the scripted value in place of the base's result.
        if (s && !s->acquireResults.empty()) {
            InputResult scripted = s->acquireResults.front();
            s->acquireResults.pop_front();
            if (!succeeded(scripted)) return scripted;
            InputDeviceBase::acquire();
            return scripted;
        }
        return InputDeviceBase::acquire();
    }
    InputResult readEvents(InputEvent* events, int& count) override {
        // A scripted failure reads nothing; a scripted success is used up and the base class's
        // result is returned instead, unlike in acquire().
        if (Source* s = scriptedRead()) {
            InputResult scripted = s->readResults.front();
            s->readResults.pop_front();
            if (!succeeded(scripted)) {
                count = 0;
                return scripted;
            }
        }
        return InputDeviceBase::readEvents(events, count);
    }
    InputResult readState(ControllerState& state) override {
        if (Source* s = scriptedRead()) {
            InputResult scripted = s->readResults.front();
            s->readResults.pop_front();
            if (!succeeded(scripted)) return scripted;
        }
        return InputDeviceBase::readState(state);
    }

protected:
    bool inForeground(WindowHandle) override { return input.focused; }
    bool attached() override {
        Controller* c = fixed ? nullptr : input.find(id);
        return fixed || (c && c->attached);
    }
    ControllerShape shape() override {
        Controller* c = input.find(id);
        return c ? c->shape : ControllerShape{};
    }
    void readRaw(RawControllerState& raw) override {
        if (Controller* c = input.find(id)) raw = c->raw;
    }

private:
    Source* mutableSource() { return fixed ? fixed : input.find(id); }
    // The source when a read is scripted; counts the read either way.
    Source* scriptedRead() {
        Source* s = mutableSource();
        if (!s) return nullptr;
        ++s->reads;
        return s->readResults.empty() ? nullptr : s;
    }

    NullInput& input;
    Source* fixed;  // the keyboard or the mouse; null for a controller
    ControllerId id;
};

namespace {

class NullInputSystem final : public InputSystem {
public:
    explicit NullInputSystem(NullInput& input) : input(input) {}

    std::unique_ptr<InputDevice> createKeyboard() override { return make(DataFormat::keyboard, &input.keyboard); }
    std::unique_ptr<InputDevice> createMouse() override { return make(DataFormat::mouse, &input.mouse); }
    std::unique_ptr<InputDevice> createController(ControllerId id) override {
        NullInput::Controller* c = input.find(id);
        if (!c || !c->attached || c->failCreate) return nullptr;
        return std::make_unique<NullInput::Device>(input, DataFormat::controller, nullptr, id);
    }
    std::vector<ControllerInstance> attachedControllers() override {
        std::vector<ControllerInstance> found;
        for (const auto& c : input.controllers)
            if (c.attached) found.push_back({c.id, c.name});
        return found;
    }

private:
    std::unique_ptr<InputDevice> make(DataFormat kind, NullInput::Source* source) {
        if (source->failCreate) return nullptr;
        return std::make_unique<NullInput::Device>(input, kind, source, noControllerId);
    }
    NullInput& input;
};

std::unique_ptr<InputSystem> createNullInputSystem() {
    // world is looked at when a system is asked for, so failSystem can be set after useNullInput.
    if (!world || world->failSystem) return nullptr;
    return std::make_unique<NullInputSystem>(*world);
}

}  // namespace

void useNullInput(NullInput* input) {
    world = input;
    useInput(input ? createNullInputSystem : nullptr);
}

NullInput::~NullInput() {
    // Another NullInput may have taken over since, and destroying this one must leave that in
    // place.
    if (world == this) useNullInput(nullptr);
}

NullInput::Controller& NullInput::attach(const std::wstring& name, int axes, int buttons) {
    Controller& c = controllers.emplace_back();
    c.id = nextId++;
    c.name = name;
    // One bit per axis from the lowest: 3 axes give (1 << 3) - 1 = 7, and 0 axes give 0.
    c.shape.axes = (1u << std::clamp(axes, 0, controllerAxes)) - 1;
    c.shape.buttons = std::clamp(buttons, 0, controllerButtons);
    return c;
}

NullInput::Controller* NullInput::find(ControllerId id) {
    // Entries marked as detached are found too, so callers check attached themselves.
    for (auto& c : controllers)
        if (c.id == id) return &c;
    return nullptr;
}

void NullInput::remember(Device* device) { devices.push_back(device); }
void NullInput::forget(Device* device) { std::erase(devices, device); }

void NullInput::deliver(const Source& source, InputEvent event) {
    // Sources are matched by address, so source must be the member itself and not a copy. Several
    // devices on one source each get the event.
    for (Device* d : devices)
        if (d->source() == &source) d->deliver(event);
}

void NullInput::key(std::uint32_t scanCode, bool down) { deliver(keyboard, {scanCode, down ? pressedBit : 0u}); }

void NullInput::pointerAt(int x, int y) {
    for (Device* d : devices)
        if (d->source() == &mouse) d->placePointer(x, y);
}

void NullInput::pointerLeaves() {
    for (Device* d : devices)
        if (d->source() == &mouse) d->pointerLeft();
}

void NullInput::mouseEvent(std::uint32_t offset, std::int32_t data) {
    // Negative moves keep their bits: -120 travels as 4294967176.
    deliver(mouse, {offset, static_cast<std::uint32_t>(data)});
}

void NullInput::loseFocus() {
    // inForeground() answers from this flag, so devices count as in the background until it is set
    // again.
    focused = false;
    for (Device* d : devices) d->loseFocus();
}

// focused stays as it is, so only devices of this source lose their input and inForeground() does
// not change.
void NullInput::loseInput(const Source& source) {
    for (Device* d : devices)
        if (d->source() == &source) d->loseFocus();
}

}  // namespace platform
