#pragma once
// The six planes bounding what the camera sees, each normal pointing into the view.
#include "math/Vector.h"

class iContext;

// Points p with dot(p, n) + d >= 0 are on the inner side.
struct Plane {
    Vector n;
    float d = 0;
};

struct ViewFrustum {
    // Near, far, left, right, top, bottom.
    Plane planes[6];

    // From the camera position, heading and up vectors and the near, far, field-of-view and
    // aspect attributes of the context.
    static ViewFrustum fromContext(const iContext& context);
    static ViewFrustum build(Vector position, Vector heading, Vector up, float nearClip, float farClip,
                             float fieldOfView, float aspect);

    // A sphere is outside once it lies wholly behind some plane; touching a plane is inside.
    bool contains(Vector centre, float radius) const;
};
