#pragma once
/// @file
/// Drawable geometry owned by an object.
#include "math/Vector.h"
#pragma GCC visibility push(default)

class iObject;

/// The geometry of an object: vertices (and indices) kept in memory and copied into device buffers
/// on the first draw after they were made or lost. Each object kind creates its graphic; designs
/// rarely call these operations themselves.
class iGraphic {
public:
    /// A copy of the geometry (without device buffers).
    virtual iGraphic* clone() const = 0;
    /// Adds a quadrilateral of four corners in order, all with `normal`.
    virtual void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) = 0;
    /// Adds one vertex with texture coordinates (tu, tv) and returns its number.
    virtual int addVertex(Vector position, Vector normal, float tu, float tv) = 0;
    /// Makes the device buffers and the material from `object`'s colour.
    virtual void setup(iObject* object) = 0;
    /// Draws the geometry with `object`'s world transform and current subset, setting up first when
    /// needed; the object calls it from its render.
    virtual void draw(iObject* object) = 0;
    /// Gives up the device buffers (application lost the focus); re-made on the next draw.
    virtual void suspend() = 0;
    /// Gives up the device buffers before a reconfiguration; re-made on the next draw.
    virtual void release() = 0;
    /// Destroys the graphic; its object calls it.
    virtual void Delete() = 0;
    /// Destroys the graphic.
    virtual ~iGraphic() = default;
};

/// Geometry drawn straight from its vertices: `primitiveCount` primitives of `primitiveType`
/// (1 points, 2 lines, 3 line strip, 4 triangles, 5 triangle strip, 6 triangle fan).
iGraphic* CreateGraphic(int primitiveType, int primitiveCount);
/// The same, drawn through an index list (for shared vertices).
iGraphic* CreateIndexedGraphic(int primitiveType, int primitiveCount);
/// Stock shape: 1 sphere, 2 cylinder, 3 torus, 4 teapot.
iGraphic* CreateMesh(int kind, const Vector* size, const int* counts);
/// Empty mesh filled through addQuad/addVertex; attributes gives each face's subset.
iGraphic* CreateMesh(const int* attributes, int faceCount, int capacity, int subsetCount);

#pragma GCC visibility pop
