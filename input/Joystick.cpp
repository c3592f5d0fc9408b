// The joystick: lists the attached controllers and their buttons for the configuration dialog, then
// reads the chosen one's axes and buttons into the context every frame.
#include <vector>

#include "input/InputComponent.h"
#include "input/iJoystick.h"

namespace {

// Bounds the rows offered in the dialog, not the records in controllers. clearLists() writes rows
// up to this bound, so raising it needs context tables with room for them.
constexpr int MAX_CONTROLLERS = 10;
// Bits of CONTROLLER_FLAGS.
constexpr int noController = 1, useZAxes = 2, reverseY = 4;
// Axes read in -100..100; dead zone and saturation in 1/10000 of the way from the centre.
constexpr int axisLimit = 100, deadZone = 300, saturation = 9800;

// A record's index is both its dialog row and the value setup() expects in CONTROLLER.
struct ControllerRecord {
    platform::ControllerId id = platform::noControllerId;
    wchar_t name[MAX_DESC + 1] = {};
};

// interrogate() fills controllers, setup() opens the record chosen in the context, and update()
// reads that device. Before the first interrogate() the list is empty, so setup() returns true
// with no device open.
class Joystick final : public InputComponent<iJoystick> {
public:
    explicit Joystick(iContext* context)
        : InputComponent(context, L"Joystick::00 Failed to obtain an Interface to Direct Input",
                         L"Joystick::70 Failed to re-acquire the joystick") {}

    bool interrogate(WindowHandle) override {
        std::vector<platform::ControllerInstance> attached;
        if (input) attached = input->attachedControllers();
        controllers.assign(attached.size(), {});
        for (std::size_t i = 0; i < attached.size(); ++i) {
            controllers[i].id = attached[i].id;
            stringCopy(controllers[i].name, attached[i].name.c_str(), MAX_DESC);
        }
        // With 12 controllers attached, the excess is reported, the count becomes 10 and records
        // 10 and 11 stay unlisted; setup() refuses those indices too.
        int used = static_cast<int>(controllers.size());
        if (used > MAX_CONTROLLERS) {
            wchar_t text[MAX_DESC + 1];
            formatCount(text, used, L" Controllers found - increase MAX_CONTROLLERS");
            error(text);
            used = MAX_CONTROLLERS;
        }
        context->setInt(CONTROLLER_COUNT, used);
        // Must come before the loop, which writes no row for a button the controller lacks and
        // relies on it being blank already.
        clearLists();

        bool anyRead = false;
        for (int i = 0; i < used; ++i) {
            if (controllers[i].id != platform::noControllerId && readButtonNames(i)) anyRead = true;
            if (anyRead) context->setText(CONTROLLER_NAMES, i, controllers[i].name);
        }
        // Having no controller attached counts as success; false means some were found but none
        // could be read.
        return anyRead || used == 0;
    }

    bool setup(WindowHandle window) override {
        // Drops the earlier device first, so choosing no controller also closes the one in use.
        release();
        const int index = context->getInt(CONTROLLER);
        const int flags = context->getInt(CONTROLLER_FLAGS);
        invertY = (flags & reverseY) != 0;
        if (flags & noController) return true;
        // A row the last listing did not fill names no controller (nothing was listed to choose from).
        if (index < 0 || index >= static_cast<int>(controllers.size()) || index >= MAX_CONTROLLERS) return true;

        if (input) device = input->createController(controllers[index].id);
        if (!device) {
            error(L"Joystick::10 Failed to create an Interface to joystick");
            return false;
        }
        if (!device->setDataFormat(platform::DataFormat::controller)) {
            // Once the device is dropped, update(), suspend() and restore() all take their
            // no-device path after a failed setup.
            release();
            error(L"Joystick::11 Failed to set the data format for joystick");
            return false;
        }
        if (!device->setCooperativeLevel(window)) {
            release();
            error(L"Joystick::12 Failed to set the behavior for joystick");
            return false;
        }
        // Just the presence of each axis matters here; the name is a required output that nobody
        // reads.
        std::wstring ignored;
        hasX = device->objectInfo(platform::controllerX, ignored);
        hasY = device->objectInfo(platform::controllerY, ignored);
        // The z axes count as present only if the device has them and the flag asks for them;
        // otherwise update() reports 0.
        hasZ = device->objectInfo(platform::controllerZ, ignored) && (flags & useZAxes);
        hasRz = device->objectInfo(platform::controllerRz, ignored) && (flags & useZAxes);
        const std::pair<bool, std::uint32_t> axes[] = {{hasX, platform::controllerX},
                                                       {hasY, platform::controllerY},
                                                       {hasZ, platform::controllerZ},
                                                       {hasRz, platform::controllerRz}};
        for (const auto& [present, offset] : axes) {
            if (!present) continue;
            // The properties are set before acquire(), because DirectInput rejects such changes on
            // an acquired device. With these values, travel within 3% of the centre reads 0 and
            // travel beyond 98% reads the full 100 or -100.
            device->setAxisRange(offset, -axisLimit, axisLimit);
            device->setAxisDeadZone(offset, deadZone);
            device->setAxisSaturation(offset, saturation);
        }
        // The result is not checked: setup() succeeds even if the device cannot be acquired yet,
        // and restore() can acquire it later.
        device->acquire();
        return true;
    }

    // Without a readable device the axes and buttons keep what they last showed.
    void update() override {
        if (!device) return;
        // Some controllers raise no input events of their own and must be polled before their
        // state is read.
        device->poll();
        platform::ControllerState state;
        if (!platform::succeeded(readAgainIfLost([&] { return device->readState(state); }))) return;
        int x = hasX ? state.x : 0;
        // The range is symmetric, so negating y keeps it within -100..100.
        int y = hasY ? (invertY ? -state.y : state.y) : 0;
        int z = hasZ ? state.z : 0;
        int rz = hasRz ? state.rz : 0;
        for (int button = 0; button < platform::controllerButtons; ++button)
            context->setPressed(JOYSTICK, button, (state.buttons[button] & platform::pressedBit) != 0);
        context->setInt(JOY_X, x);
        context->setInt(JOY_Y, y);
        context->setInt(JOY_Z, z);
        context->setInt(JOY_RZ, rz);
    }

private:
    // Rows of an earlier listing would otherwise show controllers and buttons no longer there.
    void clearLists() {
        for (int i = 0; i < MAX_CONTROLLERS; ++i) context->setText(CONTROLLER_NAMES, i, L"");
        for (int row = 0; row < MAX_CONTROLLERS * platform::controllerButtons; ++row) context->setText(BUTTON_NAMES, row, L"");
    }

    // The names of controller i's buttons into its rows; false when the controller cannot be read.
    bool readButtonNames(int i) {
        // A temporary device, separate from the one setup() opened, closed on return. The input
        // system is not null here, since without one interrogate() finds no controllers to read.
        std::unique_ptr<platform::InputDevice> reader = input->createController(controllers[i].id);
        if (!reader || !reader->setDataFormat(platform::DataFormat::controller)) return false;
        std::wstring name;
        // Each controller owns a block of 128 rows: button 5 of controller 2 goes to row 2 * 128 +
        // 5 = 261.
        for (int button = 0; button < platform::controllerButtons; ++button)
            if (reader->objectInfo(platform::buttonOffset(button), name))
                context->setText(BUTTON_NAMES, i * platform::controllerButtons + button, name.c_str());
        return true;
    }

    std::vector<ControllerRecord> controllers;
    bool hasX = false, hasY = false, hasZ = false, hasRz = false;
    bool invertY = false;
};

}  // namespace

iJoystick* CreateJoystick(InstanceHandle, iContext* context) { return new Joystick(context); }
