#pragma once
/// @file
/// The application window and its message loop. The engine creates the one window component at
/// start-up and deletes it at shutdown; error reporting finds it through core/WindowAddress.h.
#include <cstdint>

#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;

/// The window: created windowed or full screen from the context's selections; turns focus changes,
/// size changes, Esc and F1 into the engine's suspend, restore, resize, shutdown and reset.
class iWindow {
public:
    /// Creates the native window (size and style from the context) and shows it; records the window
    /// size in WINDOW_WIDTH / WINDOW_HEIGHT. Returns null on failure. The engine calls it at start-up
    /// and after each confirmed reconfiguration.
    virtual WindowHandle setup() = 0;
    /// Takes one waiting message and handles it, if there is one; the quit message clears
    /// `keepRunning` and stores its `exitCode`. Returns whether a message was taken. The frame loop
    /// calls it before each frame.
    virtual bool processMessage(int& exitCode, bool& keepRunning) = 0;
    /// Blocks until a message arrives; the frame loop waits here while the engine is inactive.
    virtual void wait() = 0;
    /// Records the window's size (client area plus frame, at least 1) in WINDOW_WIDTH / WINDOW_HEIGHT;
    /// the window's message handling calls it on a size change, just before the engine's resize().
    virtual void resize() = 0;
    /// Posts an activation message, so that the engine restores itself once the loop runs.
    virtual void activate() = 0;
    /// Shows `text` in a message box over the window; error reporting calls it.
    virtual void showError(const wchar_t* text) = 0;
    /// Destroys the native window without ending the program (before a reconfiguration re-creates it).
    virtual void release() = 0;
    /// Destroys the component; the engine calls it at shutdown.
    virtual void Delete() = 0;
    /// Blocks until a message arrives or `milliseconds` have passed; the frame loop sleeps here
    /// between frames.
    virtual void waitAtMost(std::uint32_t milliseconds) = 0;
    /// Refreshes a second of the display showing the window; 0 when it does not say or there is none.
    virtual int refreshRate() = 0;

protected:
    ~iWindow() = default;
};

/// Creates the window component (no native window until setup()). Returns the live window component
/// when one exists.
iWindow* CreateWindow(InstanceHandle instance, int showCommand, iContext* context);

#pragma GCC visibility pop
