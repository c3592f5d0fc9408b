#pragma once
// A coloured block: six quads in an indexed triangle list, one subset.
#include "scene/GraphicObject.h"

class Box : public GraphicObject {
public:
    Box(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c);
    Box(const Box& src) = default;
    Box& operator=(const Box& src) = default;
    iObject* clone() const override { return new Box(*this); }
};

// The frame sits at the block's centre; the bounding radius is the block's diagonal.
iObject* CreateBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c);
