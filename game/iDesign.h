#pragma once
/// @file
/// The design: what a program built on velmora does. The engine creates the one design through
/// the program's design factory (CreateDesign() for the match) and deletes it first at shutdown.
#pragma GCC visibility push(default)

class iContext;

/// A program's own behaviour. The design builds its scene (objects, cameras, lights, texts, sounds)
/// in initialize() and changes it in update(); everything it creates registers with its
/// coordinator, which deletes it. All `now` arguments are the millisecond clock at the call.
class iDesign {
public:
    /// Builds the scene; the engine calls it once after the window and the devices are set up.
    virtual void initialize(int now) = 0;
    /// The engine re-created the window and devices after a confirmed reconfiguration (F1).
    virtual void reset(int now) = 0;
    /// The application regained the focus; time the design measures should not count the pause.
    virtual void restore(int now) = 0;
    /// One frame's step of the design, after the input devices have updated the context and before
    /// the cameras, lights and HUD update and the scene is drawn.
    virtual void update(int now) = 0;
    /// Destroys the design; the engine calls it first at shutdown, before the coordinators go.
    virtual void Delete() = 0;

protected:
    ~iDesign() = default;
};

/// Creates the match's design: the board grid, a camera looking down, a distant light and the
/// heads-up texts of the match.
iDesign* CreateDesign(iContext* context);

#pragma GCC visibility pop
