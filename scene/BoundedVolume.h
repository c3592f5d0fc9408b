#pragma once
/// @file
/// A frame with a simple bounding shape: sphere, plane or axis-aligned box.
#include "scene/Frame.h"
#include "scene/iBoundedVolume.h"
#pragma GCC visibility push(default)

/// A frame with a bounding sphere, plane or axis-aligned box; the base of objects and cameras.
class BoundedVolume : public Frame, public iBoundedVolume {
public:
    void setRadius(float r) override;
    void setPlane(Vector normal, float d) override;
    void setAxisAligned(Vector min, Vector max) override;
    /// The bounding sphere's radius in world units (0: none; the plane's offset for a plane).
    float radius() const { return sphereRadius; }
    /// Sets a box in the frame's own axes, around its origin, that holds everything the object draws,
    /// where the kind knows one (a block knows its corners). The pixels a move touches are worked out
    /// from it: on the screen it fits closer than any sphere.
    void setDrawnBox(Vector low, Vector high) {
        drawnLow = low;
        drawnHigh = high;
        drawnBoxKnown = true;
    }
    /// Whether a drawn box is set; if so, its corners.
    bool drawnBox(Vector& low, Vector& high) const {
        low = drawnLow;
        high = drawnHigh;
        return drawnBoxKnown;
    }

    friend bool collision(const BoundedVolume& a, const BoundedVolume& b);

protected:
    /// Whether the volume has a bounding sphere.
    bool sphere = false;
    /// Whether the volume has a bounding plane.
    bool plane = false;
    /// Whether the volume has an axis-aligned box.
    bool axisAligned = false;
    /// The sphere's radius, or the plane's offset.
    float sphereRadius = 0;
    /// Whether `drawnLow`..`drawnHigh` holds what the object draws.
    bool drawnBoxKnown = false;
    /// The drawn box's lowest corner, in the frame's own axes.
    Vector drawnLow;
    /// The drawn box's highest corner.
    Vector drawnHigh;
    /// The plane's normal.
    Vector planeNormal;
    /// The box's lowest corner.
    Vector minimum;
    /// The box's highest corner.
    Vector maximum;
};

/// Contact test: sphere-sphere and sphere-plane; every other pairing never touches.
bool collision(const BoundedVolume& a, const BoundedVolume& b);

#pragma GCC visibility pop
