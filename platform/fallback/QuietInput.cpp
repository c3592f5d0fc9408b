// The input that runs while no backend is installed: devices that never report anything.
#include "platform/Input.h"
#include "platform/fallback/Fallbacks.h"
#include "platform/support/input/InputDeviceBase.h"

namespace platform {

namespace {

// One class serves as both keyboard and mouse: the data format handed to the inherited constructor
// is all that tells them apart.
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
    // Null for every id, in step with attachedControllers, whose list is empty.
    std::unique_ptr<InputDevice> createController(ControllerId) override { return nullptr; }
    std::vector<ControllerInstance> attachedControllers() override { return {}; }
};

}  // namespace

// Each call makes a new object, and the caller owns it.
std::unique_ptr<InputSystem> createQuietInput() { return std::make_unique<QuietInput>(); }

}  // namespace platform
