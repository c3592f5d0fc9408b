#pragma once
/// @file
/// The viewing coordinator: keeps the cameras and selects the current one. The engine creates the
/// one viewing coordinator at start-up and deletes it at shutdown.
#pragma GCC visibility push(default)

class iContext;
class iCamera;

/// Keeps up to 8 cameras, switches to the next on the "Select Camera" action (at most once every
/// 500 ms) and shows the current camera's position and heading in two heads-up texts. All `now`
/// arguments are the millisecond clock.
class iViewing {
public:
    /// Registers a camera (its constructor calls it). Returns false when all 8 places are taken.
    virtual bool add(iCamera* c) = 0;
    /// Creates the heads-up texts of the camera's position and heading, unless the program hides
    /// them; the engine calls it once after start-up.
    virtual void initialize(int now) = 0;
    /// After a confirmed reconfiguration: restarts the time measure so the pause is not flown.
    virtual void reset(int now) = 0;
    /// The application regained the focus: restarts the time measure so the pause is not flown.
    virtual void restore(int now) = 0;
    /// Selects the next camera when asked, updates the current camera with the milliseconds since
    /// the last update and refreshes its texts. The engine calls it every frame after the design.
    virtual void update(int now) = 0;
    /// Writes the current camera's position and heading into the heads-up texts.
    virtual void showCamera() = 0;
    /// Makes `c` the current camera; false, changing nothing, when it is not registered.
    virtual bool select(const iCamera* c) = 0;
    /// Unregisters a camera (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iCamera* c) = 0;
    /// Deletes the cameras still registered, then the coordinator.
    virtual void Delete() = 0;

protected:
    ~iViewing() = default;
};

/// Creates the viewing coordinator and makes it the one cameras register with.
iViewing* CreateViewing(iContext* context);

#pragma GCC visibility pop
