#pragma once
/// @file
/// The mouse component. The engine creates the one mouse at start-up and deletes it at shutdown;
/// cameras read its motion from the context.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The mouse as a buffered device: each frame its motion (MOUSE_DX, MOUSE_DY, and the wheel in
/// MOUSE_DZ, in device counts) and the state of its three buttons go into the context.
class iMouse {
public:
    /// Opens the mouse for `window` (in the foreground). Returns false, reported, on failure; the
    /// program goes on without a mouse.
    virtual bool setup(WindowHandle window) = 0;
    /// The application regained the focus: takes the device back. Returns false, reported, when it
    /// cannot.
    virtual bool restore() = 0;
    /// Sums the motion events since the last frame into the context and records the buttons; the
    /// engine calls it every frame after the keyboard.
    virtual void update() = 0;
    /// The application lost the focus: lets the device go.
    virtual void suspend() = 0;
    /// Closes the device.
    virtual void release() = 0;
    /// Closes the device and destroys the component.
    virtual void Delete() = 0;

protected:
    ~iMouse() = default;
};

/// Creates the mouse component (no device until setup()).
iMouse* CreateMouse(InstanceHandle instance, iContext* context);

#pragma GCC visibility pop
