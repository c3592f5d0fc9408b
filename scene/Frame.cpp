#include "scene/Frame.h"

#include "render/PictureRevision.h"

// A move changes only where the frame is: the scene works out which pixels that touches, and cameras
// and lights tell of a new view or lighting themselves. A move by nothing (a flight at rest steers by
// zero every frame) changes nothing.
void Frame::translate(float x, float y, float z) {
    if (x == 0 && y == 0 && z == 0) return;
    transform.translate(x, y, z);
    placementChanged();
}
void Frame::scale(float sx, float sy, float sz) {
    if (sx == 1 && sy == 1 && sz == 1) return;
    transform.scale(sx, sy, sz);
    placementChanged();
}
void Frame::rotatex(float rad) {
    if (rad == 0) return;
    transform.rotatex(rad);
    placementChanged();
}
void Frame::rotatey(float rad) {
    if (rad == 0) return;
    transform.rotatey(rad);
    placementChanged();
}
void Frame::rotatez(float rad) {
    if (rad == 0) return;
    transform.rotatez(rad);
    placementChanged();
}

Vector Frame::position() const {
    if (!parent) return transform.position();
    return parent->position() + transform.position() * parent->rotation();
}

Matrix Frame::rotation() const {
    if (!parent) return transform.rotation();
    return transform.rotation() * parent->rotation();
}

Vector Frame::orientation(char axis) const {
    Vector v;
    switch (axis) {
        case 'x': v = {1, 0, 0}; break;
        case 'y': v = {0, 1, 0}; break;
        case 'z': v = {0, 0, 1}; break;
        default: return v;
    }
    return v * rotation();
}

Matrix Frame::world() const {
    if (!parent) return transform;
    return transform * parent->world();
}

void Frame::attachTo(iFrame* q) {
    // Attaching to itself or to a frame below it would make world(), position() and rotation()
    // recurse without end: such a request is refused. Parents that are not Frames end the walk.
    for (const iFrame* f = q; f;) {
        if (f == this) return;
        const Frame* above = dynamic_cast<const Frame*>(f);
        f = above ? above->parent : nullptr;
    }

    if (parent) transform = world();
    parent = q;
    placementChanged();
    if (!q) return;

    // The transpose undoes the parent's orientation (exact when the parent is unscaled).
    Matrix rt = q->rotation().transpose();
    transform.rotate(rt);
    Vector p = (transform.position() - q->position()) * rt;
    transform.m[3][0] = p.x;
    transform.m[3][1] = p.y;
    transform.m[3][2] = p.z;
}
