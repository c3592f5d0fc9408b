#pragma once
/// @file
/// A viewpoint. The design creates cameras; each registers with the viewing coordinator, which
/// updates the current one every frame and deletes them when it goes.
#include "scene/BoundedVolume.h"
#pragma GCC visibility push(default)

class iContext;

/// A camera: a frame whose z axis is the view direction and y axis the up direction. Each frame the
/// current camera flies with the user's flight actions, the mouse and the controller (not at all
/// with a speed of 0) and publishes its position, heading and up vectors into the context.
class iCamera : public BoundedVolume {
public:
    /// One flight step; `delta` is the milliseconds since the previous update. The viewing
    /// coordinator calls it for the current camera every frame.
    virtual void update(int delta) = 0;
    /// Removes the camera from the viewing coordinator and destroys it.
    virtual void Delete() = 0;
};

/// A fixed camera at the world origin looking along +z; the design places it with the frame
/// operations. It registers with the viewing coordinator.
iCamera* CreateCamera(iContext* context);
/// A camera that flies with the user's input: `speed` turns each unit of accumulated flight input
/// (milliseconds of a held key, scaled mouse and controller counts) into distance, `turnSpeed` into
/// radians. It registers with the viewing coordinator.
iCamera* CreateFlyingCamera(iContext* context, double speed, double turnSpeed);
/// Makes `camera` the current one, as the "Select Camera" action does in turn; false, changing
/// nothing, when it is not a registered camera (or no viewing coordinator runs).
bool SelectCamera(iCamera* camera);

#pragma GCC visibility pop
