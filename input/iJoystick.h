#pragma once
/// @file
/// The game controller component. The engine creates the one joystick component at start-up and
/// deletes it at shutdown; cameras read the axes from the context.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The controller chosen in the configuration dialog: lists the attached controllers and their
/// buttons for the dialog, and each frame writes its axes (-100..100, with a dead zone around the
/// centre) and its 128 buttons into the context.
class iJoystick {
public:
    /// Lists the attached controllers (at most 10) and their button names into the context; the
    /// engine calls it when the configuration dialog opens. Returns false when none could be read.
    virtual bool interrogate(WindowHandle window) = 0;
    /// Opens the chosen controller (CONTROLLER, CONTROLLER_FLAGS) for `window`; with "No Controller"
    /// there is nothing to open. Returns false, reported, on failure; the program goes on without one.
    virtual bool setup(WindowHandle window) = 0;
    /// The application regained the focus: takes the device back. Returns false, reported, when it
    /// cannot.
    virtual bool restore() = 0;
    /// Reads the controller's state into JOY_X, JOY_Y (negated when the y axis is reversed), JOY_Z,
    /// JOY_RZ and the button table; the engine calls it every frame after the mouse.
    virtual void update() = 0;
    /// The application lost the focus: lets the device go.
    virtual void suspend() = 0;
    /// Closes the device.
    virtual void release() = 0;
    /// Closes the device and destroys the component.
    virtual void Delete() = 0;

protected:
    ~iJoystick() = default;
};

/// Creates the joystick component (no device until setup()).
iJoystick* CreateJoystick(InstanceHandle instance, iContext* context);

#pragma GCC visibility pop
