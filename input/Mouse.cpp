// The mouse: the motion of the frame summed, and the buttons as the frame's events left them.
#include "input/InputComponent.h"
#include "input/iMouse.h"

namespace {

// Sizes the pressed table and bounds the offsets accepted; events from further buttons are
// ignored.
constexpr int buttons = 3;

class Mouse final : public InputComponent<iMouse> {
public:
    explicit Mouse(iContext* context)
        : InputComponent(context, L"Mouse::00 Failed to obtain an Interface to DirectInput",
                         L"Mouse::70 Failed to re-acquire the mouse") {}

    bool setup(WindowHandle window) override {
        // After a successful acquire, setupBuffered() calls update(), so the context can receive
        // mouse values before setup() returns.
        return setupBuffered(window, platform::DataFormat::mouse,
                             [](platform::InputSystem& system) { return system.createMouse(); },
                             {L"Mouse::10 Failed to obtain an Interface to systemmouse",
                              L"Mouse::11 Failed to set the data format for mouse",
                              L"Mouse::12 Failed to set cooperative level for mouse",
                              L"Mouse::13 Failed to set the buffer size"});
    }

    // A frame without events reads as no motion and every button up.
    void update() override {
        if (!device) return;
        platform::InputEvent events[deviceBufferSize];
        int count = 0;
        if (!readBuffered(events, count)) return;
        int x = 0, y = 0, z = 0;
        // Counts presses of button 0 alone. Press, release, press in one frame gives 2 clicks and
        // leaves the button down.
        int clicks = 0;
        bool down[buttons] = {};
        for (int i = 0; i < count; ++i) {
            // Event data is unsigned, but motion has a sign: 0xFFFFFFFB must be read as -5, not as
            // a huge step.
            const auto motion = static_cast<std::int32_t>(events[i].data);
            switch (events[i].offset) {
                case platform::mouseX: x += motion; break;
                case platform::mouseY: y += motion; break;
                case platform::mouseWheel: z += motion; break;
                default:
                    // Both bounds are tested before the subtraction, which keeps the index within
                    // 0..2.
                    if (events[i].offset >= platform::mouseButton0 && events[i].offset < platform::mouseButton0 + buttons)
                        down[events[i].offset - platform::mouseButton0] = (events[i].data & platform::pressedBit) != 0;
                    // A click within one frame leaves the button up; the press is counted all the same.
                    if (events[i].offset == platform::mouseButton0 && (events[i].data & platform::pressedBit)) ++clicks;
                    break;
            }
        }
        // Written after the loop, so the context gets the last state of each button and the total
        // motion, not the steps between.
        for (int b = 0; b < buttons; ++b) context->setPressed(MOUSE, b, down[b]);
        context->setInt(MOUSE_DX, x);
        context->setInt(MOUSE_DY, y);
        context->setInt(MOUSE_DZ, z);
        context->setInt(MOUSE_CLICKS, clicks);
        // The pair -1, -1 marks an unknown position. Both are set again on failure, in case the
        // call changed one of them.
        int px = -1, py = -1;
        if (!device->pointer(px, py)) px = py = -1;
        context->setInt(MOUSE_X, px);
        context->setInt(MOUSE_Y, py);
    }
};

}  // namespace

// The caller owns the result and ends it with Delete(), as the destructor is not reachable through
// the interface.
iMouse* CreateMouse(InstanceHandle, iContext* context) { return new Mouse(context); }
