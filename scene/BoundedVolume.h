#pragma once
/// @file
/// A frame with a simple bounding shape: sphere, plane or axis-aligned box.
#include "scene/Frame.h"
#include "scene/iBoundedVolume.h"

/// A frame with a bounding sphere, plane or axis-aligned box; the base of objects and cameras.
class BoundedVolume : public Frame, public iBoundedVolume {
public:
    void setRadius(float r) override;
    void setPlane(Vector normal, float d) override;
    void setAxisAligned(Vector min, Vector max) override;
    /// The bounding sphere's radius in world units (0: none; the plane's offset for a plane).
    float radius() const { return radius_; }
    /// The radius of a sphere around the origin that holds everything the object draws, where the
    /// kind knows one tighter than its bounding radius (a block's bounding radius is its whole
    /// diagonal); otherwise the bounding radius. The pixels a move touches are worked out from it.
    float drawnRadius() const { return drawnRadius_ > 0 ? drawnRadius_ : radius_; }
    /// Sets the drawn radius (0: the bounding radius stands for it).
    void setDrawnRadius(float r) { drawnRadius_ = r; }

    friend bool collision(const BoundedVolume& a, const BoundedVolume& b);

protected:
    /// Whether the volume has a bounding sphere.
    bool sphere = false;
    /// Whether the volume has a bounding plane.
    bool plane = false;
    /// Whether the volume has an axis-aligned box.
    bool axisAligned = false;
    /// The sphere's radius, or the plane's offset.
    float radius_ = 0;  // sphere radius, or the plane's offset
    /// What the object draws lies within this of its origin (0: not known).
    float drawnRadius_ = 0;
    /// The plane's normal.
    Vector normal_;
    /// The box's lowest corner.
    Vector minimum;
    /// The box's highest corner.
    Vector maximum;
};

/// Contact test: sphere-sphere and sphere-plane; every other pairing never touches.
bool collision(const BoundedVolume& a, const BoundedVolume& b);
