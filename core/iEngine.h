#pragma once
/// @file
/// The engine: creates every component, runs the start-up, the frame loop and the shutdown.
/// The program's entry object creates the one engine after the context and deletes it before the
/// context; the window and the configuration dialog reach it through core/EngineAddress.h.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The engine owns the thirteen components (dialog, window, input devices, display, sound card,
/// the scene, viewing, lighting, audio and HUD coordinators, and the design) and drives them: its
/// constructor shows the configuration dialog and sets everything up; run() is the frame loop.
class iEngine {
public:
    /// Asks the display and the joystick to list the adapters, modes and controllers into the
    /// context; the configuration dialog calls it when it opens. Returns the joystick's result.
    virtual bool interrogate(WindowHandle dialog) = 0;
    /// Shows the configuration dialog again (F1 in the window) and, when confirmed, re-creates the
    /// window and the device resources, then calls reset(now) on the design and coordinators.
    virtual void reset() = 0;
    /// The application regained the focus: input devices and display come back, then lighting,
    /// viewing, HUD, design and audio get restore(now); the engine is active again.
    virtual void restore() = 0;
    /// The frame loop: takes window messages, and while active runs a frame when one is due (input,
    /// design, viewing, audio, lighting and HUD updates; the scene and HUD drawn when something that
    /// shows has changed; sound rendered), sleeping in between. Returns the exit code of the quit
    /// message; 0 when start-up failed.
    virtual int run() = 0;
    /// The window's client area changed size: the display recomputes its aspect ratio.
    virtual void resize() = 0;
    /// Whether the engine is set up and has the focus, so that the loop runs frames.
    virtual bool isActive() const = 0;
    /// The application lost the focus: HUD, audio, lighting, scene, display and the input devices
    /// give up their device state and the loop waits for messages.
    virtual void suspend() = 0;
    /// Deletes the components in reverse order of creation, then the engine.
    virtual void Delete() = 0;

protected:
    ~iEngine() = default;
};

/// Creates the engine and runs its start-up (dialog, window, devices, initialize(now) of the design
/// and coordinators). Returns the live engine when one exists.
iEngine* CreateEngine(InstanceHandle instance, int showCommand, iContext* context);

#pragma GCC visibility pop
