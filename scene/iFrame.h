#pragma once
/// @file
/// Anything with a place in the scene: objects, cameras, lights, sounds.
#include "math/Matrix.h"
#pragma GCC visibility push(default)

/// A place and orientation in the world: a transform relative to an optional parent frame. Objects,
/// cameras, lights and sounds are frames; the design moves them with these operations, usually in
/// initialize() and update(). Coordinates are left-handed world units, angles in radians.
class iFrame {
public:
    /// Moves the frame by (x, y, z), taken along its parent's axes (the world's without a parent).
    virtual void translate(float x, float y, float z) = 0;
    /// Scales the frame along its own axes, about its own origin.
    virtual void scale(float sx, float sy, float sz) = 0;
    /// Turns the frame by `rad` radians about its own x axis, keeping its place.
    virtual void rotatex(float rad) = 0;
    /// Turns the frame by `rad` radians about its own y axis, keeping its place.
    virtual void rotatey(float rad) = 0;
    /// Turns the frame by `rad` radians about its own z axis, keeping its place.
    virtual void rotatez(float rad) = 0;
    /// The frame's origin in world coordinates.
    virtual Vector position() const = 0;
    /// The frame's orientation in the world (with any scale), without translation.
    virtual Matrix rotation() const = 0;
    /// The world direction of the frame's local axis `axis` ('x', 'y' or 'z'; anything else gives
    /// a zero vector). 'z' is the heading, 'y' the up direction.
    virtual Vector orientation(char axis) const = 0;
    /// The frame's whole transform to world coordinates (its own, then its parent's).
    virtual Matrix world() const = 0;
    /// Attaches the frame to `parent`, so that it follows the parent's moves, keeping its present
    /// place in the world; null detaches it. A frame cannot be attached to itself or to a frame
    /// below it.
    virtual void attachTo(iFrame* parent) = 0;

protected:
    ~iFrame() = default;
};

#pragma GCC visibility pop
