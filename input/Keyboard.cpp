// The keyboard: buffered key events of the frame into the context's pressed table, by key number.
#include "input/InputComponent.h"
#include "input/ScanCodes.h"
#include "input/iKeyboard.h"

namespace {

class Keyboard final : public InputComponent<iKeyboard> {
public:
    explicit Keyboard(iContext* context)
        : InputComponent(context, L"Keyboard::00 Failed to obtain an Interface to Direct Input",
                         L"Keyboard::70 Failed to re-acquire the keyboard") {}

    bool setup(WindowHandle window) override {
        return setupBuffered(window, platform::DataFormat::keyboard,
                             [](platform::InputSystem& system) { return system.createKeyboard(); },
                             {L"Keyboard::10 Failed to obtain an Interface to system keyboard",
                              L"Keyboard::11 Failed to set the data format for keyboard",
                              L"Keyboard::12 Failed to set the cooperative level for keyboard",
                              L"Keyboard::13 Failed to set size of keyboard buffer"});
    }

    // A key keeps its state until its next event; the events of a frame apply in order, and a key that
    // went down among them is remembered for the frame even if it came up again.
    void update() override {
        if (!device) return;
        platform::InputEvent events[deviceBufferSize];
        int count = 0;
        context->beginInputFrame(KEYBOARD);
        if (!readBuffered(events, count)) return;
        for (int i = 0; i < count; ++i) {
            int key = keyNumber(events[i].offset);
            if (key >= 0) context->setPressed(KEYBOARD, key, (events[i].data & platform::pressedBit) != 0);
        }
    }
};

}  // namespace

iKeyboard* CreateKeyboard(InstanceHandle, iContext* context) { return new Keyboard(context); }
