#pragma once
// A block with its own colour (and texture) on each of its six faces: one mesh subset per face.
#include "scene/GraphicObject.h"

class MeshBox : public GraphicObject {
public:
    // c holds six colours, face i taking c[i].
    MeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
    MeshBox(const MeshBox& src) = default;
    MeshBox& operator=(const MeshBox& src) = default;
    iObject* clone() const override { return new MeshBox(*this); }
};

iObject* CreateMeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
