#pragma once
/// @file
/// A coloured block: six quads in an indexed triangle list, one subset.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// A coloured block; create it with CreateBox().
class Box : public GraphicObject {
public:
    /// The block from (minx, miny, minz) to (maxx, maxy, maxz) in world units, in colour `c`.
    Box(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c);
    /// A copy, registered with the scene.
    Box(const Box& src) = default;
    /// Takes the geometry and colours of another box.
    Box& operator=(const Box& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new Box(*this); }
};

/// The frame sits at the block's centre; the bounding radius is the block's diagonal.
iObject* CreateBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c);

#pragma GCC visibility pop
