#pragma once
/// @file
/// Putting a frame at a place and turning it to face a point, in world coordinates: for objects,
/// cameras, lights and sounds alike. Both go through the frame's own moves (translate and the turns),
/// so the scene notices them as it notices any move.
#include "math/Vector.h"
#pragma GCC visibility push(default)

class iFrame;

/// Moves `frame` so that its origin is at `at` (world coordinates), whatever its parent. Null
/// changes nothing.
void PlaceAt(iFrame* frame, const Vector& at);

/// Turns `frame` about its origin so that its z axis (a camera's view, a light's or a sound's cone)
/// points at `target` and its y axis lies in the plane of that direction and `up` (world
/// coordinates). An `up` along the direction is replaced by the world's z axis (or x axis, looking
/// along z). False, changing nothing, when `target` is the frame's own position or `frame` is null.
/// A uniform scale of the frame is kept.
bool TurnToFace(iFrame* frame, const Vector& target, const Vector& up = Vector(0, 1, 0));

#pragma GCC visibility pop
