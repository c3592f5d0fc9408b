#pragma once
/// @file
/// The display: the graphics device the scene and the heads-up display are drawn on. The engine
/// creates the one display at start-up and deletes it at shutdown; textures, graphics and lights
/// reach its device on their own.
#include "platform/Handles.h"
#pragma GCC visibility push(default)

class iContext;
class FrameAreaSource;
struct FrameView;

/// The graphics device: lists adapters and modes for the configuration dialog, creates the device
/// for the window (full screen in the chosen mode, or an 800 x 600 window), and frames each drawing:
/// view and ambient light from the context, clear, the 3D passes, the heads-up display, present.
class iDisplay {
public:
    /// Lists the adapters and their modes into the context (ADAPTER_NAMES, MODE_NAMES and counts);
    /// the engine calls it when the configuration dialog opens. Returns false without a graphics
    /// system.
    virtual bool interrogate(WindowHandle window) = 0;
    /// Takes the adapter, mode, pixel format and windowed choice from the context and publishes the
    /// display size (DISPLAY_WIDTH / DISPLAY_HEIGHT); the engine calls it before creating the window.
    virtual void configure() = 0;
    /// Creates the device for `window` with the configured mode (falling back to a window), sets the
    /// projection and the aspect ratio. Returns false on failure, reported.
    virtual bool setup(WindowHandle window) = 0;
    /// The application regained the focus: brings a lost device back. Returns whether it is ready.
    virtual bool restore() = 0;
    /// Starts a frame: view transform from the camera vectors and ambient light from the context,
    /// clears the picture and depth; the whole picture is drawn.
    virtual void beginDrawFrame() = 0;
    /// The same under a view the frame built once (the engine calls it after the updates of each
    /// frame, with the scene as `area`), redrawing only the part `area` settles when it may. A display
    /// that draws whole pictures alone takes the first form.
    virtual void beginDrawFrame(const FrameView& view, FrameAreaSource* area) {
        (void)view, (void)area;
        beginDrawFrame();
    }
    /// Turns alpha blending on (the translucent pass) or off.
    virtual void alphaBlend(bool on) = 0;
    /// Starts the heads-up display's 2D drawing, after the scene's passes.
    virtual void beginDrawHUD() = 0;
    /// Ends the frame and shows it.
    virtual void endDrawFrame() = 0;
    /// The width of the drawing surface in pixels (800 in a window).
    virtual int width() const = 0;
    /// The height of the drawing surface in pixels (600 in a window).
    virtual int height() const = 0;
    /// The window changed size: recomputes the aspect ratio (windowed only) and the projection.
    virtual void resize() = 0;
    /// The application lost the focus: gives up the 2D drawing's device state.
    virtual void suspend() = 0;
    /// Gives up the device before a reconfiguration; setup() makes a new one.
    virtual void release() = 0;
    /// Destroys the display and its device; the engine calls it at shutdown.
    virtual void Delete() = 0;
    /// Destroys the display.
    virtual ~iDisplay() = default;
};

/// Creates the display (no device until setup()) and makes it the one the device users find.
iDisplay* CreateDisplay(iContext* context);

#pragma GCC visibility pop
