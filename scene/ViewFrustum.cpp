/*
 * Turns the context's camera attributes into six inward-facing planes and tests spheres against
 * them by signed distance.
 */
#include "scene/ViewFrustum.h"

#include <cmath>

#include "core/iContext.h"
#include "math/Matrix.h"

ViewFrustum ViewFrustum::fromContext(const iContext& c) {
    return build(c.getVector(CAMERA_POSITION), c.getVector(CAMERA_HEADING), c.getVector(CAMERA_UP),
                 c.getFloat(NEAR_CLIP), c.getFloat(FAR_CLIP), c.getFloat(FIELD_OF_VIEW), c.getFloat(ASPECT));
}

ViewFrustum ViewFrustum::build(Vector position, Vector heading, Vector up, float nearClip, float farClip,
                               float fieldOfView, float aspect) {
    heading = normal(heading);
    up = normal(up);
    // Unit length only while up is perpendicular to heading; contains() needs unit normals to
    // compare distances with a radius.
    Vector right = cross(up, heading);
    float fy = fieldOfView * 0.5f;
    // Aspect scales the tangent, not the angle: fy of 45 degrees at aspect 2 gives about 63.4, not
    // 90.
    float fx = std::atan(std::tan(fy) * aspect);
    float e = dot(heading, position);

    ViewFrustum f;
    f.planes[0] = {heading, -e - nearClip};
    f.planes[1] = {-heading, e + farClip};
    f.planes[2].n = right * rotation(up, -fx);
    f.planes[3].n = (-right) * rotation(up, fx);
    f.planes[4].n = (-up) * rotation(right, -fy);
    f.planes[5].n = up * rotation(right, fy);
    // The side planes pass through the camera.
    for (int i = 2; i < 6; ++i) f.planes[i].d = -dot(f.planes[i].n, position);
    return f;
}

// A sphere beyond a corner can pass all six tests while out of view.
bool ViewFrustum::contains(Vector centre, float radius) const {
    // Spelled out rather than dot(): this runs for every object in both passes of every frame.
    for (const Plane& p : planes)
        if (centre.x * p.n.x + centre.y * p.n.y + centre.z * p.n.z + p.d + radius < 0) return false;
    return true;
}
