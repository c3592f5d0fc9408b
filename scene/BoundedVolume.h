#pragma once
// A frame with a simple bounding shape: sphere, plane or axis-aligned box.
#include "scene/Frame.h"
#include "scene/iBoundedVolume.h"

class BoundedVolume : public Frame, public iBoundedVolume {
public:
    void setRadius(float r) override;
    void setPlane(Vector normal, float d) override;
    void setAxisAligned(Vector min, Vector max) override;
    float radius() const { return radius_; }

    friend bool collision(const BoundedVolume& a, const BoundedVolume& b);

protected:
    bool sphere = false;
    bool plane = false;
    bool axisAligned = false;
    float radius_ = 0;  // sphere radius, or the plane's offset
    Vector normal_;
    Vector minimum;
    Vector maximum;
};

// Contact test: sphere-sphere and sphere-plane; every other pairing never touches.
bool collision(const BoundedVolume& a, const BoundedVolume& b);
