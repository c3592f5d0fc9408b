#pragma once
/// @file
/// From a point of the window to what is under it: the ray from the camera through a client point, and
/// where a ray meets a level plane. A design finds the object under the pointer with these.
#include "math/Matrix.h"
#include "math/Vector.h"
#pragma GCC visibility push(default)

class iContext;

/// A ray from the camera into the scene.
struct Ray {
    /// On the near plane.
    Vector origin;
    /// Unit length, away from the camera.
    Vector direction;
};

/// The ray through client pixel (x, y) (from the top-left corner, y down; pixel centres at .5) of a
/// client area clientWidth x clientHeight drawn with this view and projection (as the display builds
/// them: row vectors, depth 0 at near, 1 at far). False, ray untouched, for an empty client area or
/// transforms that cannot be undone. Called by designs that pick what is under the pointer.
bool pickRay(const Matrix& view, const Matrix& projection, int clientWidth, int clientHeight, float x, float y,
             Ray& ray);

/// The same for the current camera as the context describes it (CAMERA_POSITION, CAMERA_HEADING,
/// CAMERA_UP, FIELD_OF_VIEW, ASPECT, NEAR_CLIP, FAR_CLIP) and the client area of CLIENT_WIDTH x
/// CLIENT_HEIGHT. Called by designs once the camera has published itself (after a viewing update).
bool pickRay(iContext* context, float x, float y, Ray& ray);

/// Where the ray meets the plane of height y (world units), in front of its origin; false when it
/// runs parallel to the plane or away from it.
bool hitLevel(const Ray& ray, float y, Vector& at);

#pragma GCC visibility pop
