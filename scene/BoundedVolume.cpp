#include "scene/BoundedVolume.h"

void BoundedVolume::setRadius(float r) {
    sphere = true;
    sphereRadius = r;
}

void BoundedVolume::setPlane(Vector n, float d) {
    plane = true;
    planeNormal = n;
    sphereRadius = d;  // the plane's offset shares the sphere's radius field
}

void BoundedVolume::setAxisAligned(Vector min, Vector max) {
    axisAligned = true;
    minimum = min;
    maximum = max;
}

bool collision(const BoundedVolume& a, const BoundedVolume& b) {
    if (a.sphere && b.sphere) {
        Vector s = a.position() - b.position();
        float r = a.sphereRadius + b.sphereRadius;
        return r * r >= dot(s, s);  // touching counts
    }
    if (a.sphere && b.plane) {
        Vector s = a.position() - b.position();
        return dot(b.planeNormal, s) < a.sphereRadius + b.sphereRadius;
    }
    if (a.plane && b.sphere) {
        Vector s = b.position() - a.position();
        return dot(a.planeNormal, s) < a.sphereRadius + b.sphereRadius;
    }
    return false;  // boxes and plane pairs are not tested
}
