// Minimal mouse until the input devices land: set up, restored and updated, it changes nothing.
#include "input/InertDevice.h"
#include "input/iMouse.h"

namespace {
class Mouse final : public InertDevice<iMouse> {
public:
    void Delete() override { delete this; }
};
}  // namespace

iMouse* CreateMouse(InstanceHandle, iContext*) { return new Mouse; }
