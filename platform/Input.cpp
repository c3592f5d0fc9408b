#include "platform/Input.h"

#include "platform/support/InputDeviceBase.h"

namespace platform {

namespace {

InputFactory installed = nullptr;

// Input before a backend is installed: devices that accept everything and never report anything.
class QuietDevice final : public InputDeviceBase {
public:
    using InputDeviceBase::InputDeviceBase;

protected:
    bool inForeground(WindowHandle) override { return true; }
};

class QuietInput final : public InputSystem {
public:
    std::unique_ptr<InputDevice> createKeyboard() override { return std::make_unique<QuietDevice>(DataFormat::keyboard); }
    std::unique_ptr<InputDevice> createMouse() override { return std::make_unique<QuietDevice>(DataFormat::mouse); }
    std::unique_ptr<InputDevice> createController(ControllerId) override { return nullptr; }
    std::vector<ControllerInstance> attachedControllers() override { return {}; }
};

}  // namespace

void useInput(InputFactory factory) { installed = factory; }

std::unique_ptr<InputSystem> createInputSystem() {
    if (!installed) return std::make_unique<QuietInput>();
    return installed();
}

}  // namespace platform
