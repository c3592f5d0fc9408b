#pragma once
// The memory-side geometry of a drawable, copied into device buffers whenever they are made.
#include "scene/Vector.h"

class iVertexList {
public:
    virtual iVertexList* clone() const = 0;
    // Corners in order, texture coordinates (0,0) (0,1) (1,1) (1,0), all with the same normal.
    virtual void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) = 0;
    // The number the vertex received (the count before the call).
    virtual int addVertex(Vector position, Vector normal, float tu, float tv) = 0;
    virtual int vertexCount() const = 0;
    virtual int vertexSize() const = 0;
    virtual unsigned format() const = 0;
    virtual void populate(void* buffer) const = 0;
    virtual void Delete() = 0;
    virtual ~iVertexList() = default;
};

iVertexList* CreateVertexList(int capacity);
