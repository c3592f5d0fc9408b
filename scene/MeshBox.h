#pragma once
/// @file
/// A block with its own colour (and texture) on each of its six faces: one mesh subset per face.
#include "scene/GraphicObject.h"
#pragma GCC visibility push(default)

/// A block with a colour and texture per face; create it with CreateMeshBox().
class MeshBox : public GraphicObject {
public:
    /// c holds six colours, face i taking c[i].
    MeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);
    /// A copy, registered with the scene.
    MeshBox(const MeshBox& src) = default;
    /// Takes the geometry and colours of another mesh box.
    MeshBox& operator=(const MeshBox& src) = default;
    /// A copy, registered with the scene.
    iObject* clone() const override { return new MeshBox(*this); }
};

/// The block from (minx, miny, minz) to (maxx, maxy, maxz), face i in colour c[i] (six colours);
/// attachTextures() with six textures gives each face its own.
iObject* CreateMeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c);

#pragma GCC visibility pop
