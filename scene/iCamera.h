#pragma once
#include "scene/BoundedVolume.h"

class iContext;

class iCamera : public BoundedVolume {
public:
    virtual void update(int delta) = 0;
    virtual void Delete() = 0;
};

iCamera* CreateCamera(iContext* context);
// A camera that flies with the user's input: speed turns each unit of accumulated flight input
// (milliseconds of a held key, scaled mouse and controller counts) into distance, turnSpeed into
// radians.
iCamera* CreateFlyingCamera(iContext* context, double speed, double turnSpeed);
