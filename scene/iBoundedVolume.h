#pragma once
/// @file
/// The simple bounding shape a frame may carry.
#include "math/Vector.h"
#pragma GCC visibility push(default)

/// A bounding shape for a frame: a sphere, a plane or an axis-aligned box, all in world units. The
/// scene draws an object only while its bounding sphere meets the view; the object kinds set the
/// radius when they are created.
class iBoundedVolume {
public:
    /// Gives the frame a bounding sphere of radius `r` around its origin.
    virtual void setRadius(float r) = 0;
    /// Gives the frame a bounding plane with the given normal at offset `d` from the origin.
    virtual void setPlane(Vector normal, float d) = 0;
    /// Gives the frame an axis-aligned bounding box from `min` to `max`.
    virtual void setAxisAligned(Vector min, Vector max) = 0;

protected:
    ~iBoundedVolume() = default;
};

#pragma GCC visibility pop
