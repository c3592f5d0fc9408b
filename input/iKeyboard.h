#pragma once
/// @file
/// The keyboard component. The engine creates the one keyboard at start-up and deletes it at
/// shutdown; designs read the keys through the context's actionPressed().
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The keyboard as a buffered device: each frame its events are read and the pressed state of every
/// key is written into the context, where actions look it up.
class iKeyboard {
public:
    /// Opens the keyboard for `window` (in the foreground). Returns false, reported, on failure.
    /// The engine calls it at start-up and after each confirmed reconfiguration.
    virtual bool setup(WindowHandle window) = 0;
    /// The application regained the focus: takes the device back. Returns false, reported, when it
    /// cannot (another application holding it is no failure).
    virtual bool restore() = 0;
    /// Reads the keys' events since the last frame into the context's pressed table; the engine
    /// calls it first in every frame.
    virtual void update() = 0;
    /// The application lost the focus: lets the device go.
    virtual void suspend() = 0;
    /// Closes the device.
    virtual void release() = 0;
    /// Closes the device and destroys the component.
    virtual void Delete() = 0;

protected:
    ~iKeyboard() = default;
};

/// Creates the keyboard component (no device until setup()).
iKeyboard* CreateKeyboard(InstanceHandle instance, iContext* context);

#pragma GCC visibility pop
