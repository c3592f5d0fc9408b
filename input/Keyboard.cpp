// Minimal keyboard until the input devices land: set up, restored and updated, it changes nothing.
#include "input/InertDevice.h"
#include "input/iKeyboard.h"

namespace {
class Keyboard final : public InertDevice<iKeyboard> {
public:
    void Delete() override { delete this; }
};
}  // namespace

iKeyboard* CreateKeyboard(InstanceHandle, iContext*) { return new Keyboard; }
