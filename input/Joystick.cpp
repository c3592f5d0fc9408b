// Minimal joystick until controllers land: it lists none, opens none and changes nothing.
#include "input/InertDevice.h"
#include "input/iJoystick.h"

namespace {
class Joystick final : public InertDevice<iJoystick> {
public:
    bool interrogate(WindowHandle) override { return true; }
    void Delete() override { delete this; }
};
}  // namespace

iJoystick* CreateJoystick(InstanceHandle, iContext*) { return new Joystick; }
