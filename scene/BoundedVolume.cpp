/*
 * Gives a frame its bounding shape and tests two such volumes for contact. Setters raise one flag
 * each and leave the others as they are; collision() picks its formula from those flags, spheres
 * first.
 */
#include "scene/BoundedVolume.h"

void BoundedVolume::setRadius(float r) {
    sphere = true;
    radius_ = r;
}

void BoundedVolume::setPlane(Vector n, float d) {
    plane = true;
    normal_ = n;
    radius_ = d;  // the plane's offset shares the sphere's radius field
}

void BoundedVolume::setAxisAligned(Vector min, Vector max) {
    axisAligned = true;
    minimum = min;
    maximum = max;
}

bool collision(const BoundedVolume& a, const BoundedVolume& b) {
    if (a.sphere && b.sphere) {
        Vector s = a.position() - b.position();
        float r = a.radius_ + b.radius_;
        return r * r >= dot(s, s);  // touching counts
    }
    // The dot product is a distance only for a unit normal. The test is strict: with radius 2 and
    // offset 1, a centre 2.9 along the normal collides and one at 3 does not.
    if (a.sphere && b.plane) {
        Vector s = a.position() - b.position();
        return dot(b.normal_, s) < a.radius_ + b.radius_;
    }
    if (a.plane && b.sphere) {
        Vector s = b.position() - a.position();
        return dot(a.normal_, s) < a.radius_ + b.radius_;
    }
    return false;  // boxes and plane pairs are not tested
}
