#pragma once
/// @file
/// The memory-side geometry of a drawable, copied into device buffers whenever they are made.
#include "math/Vector.h"
#pragma GCC visibility push(default)

/// A growing list of vertices (position, normal, texture coordinates) kept in memory by a graphic,
/// so that its device buffer can be made again after a device loss.
class iVertexList {
public:
    /// A copy of the list.
    virtual iVertexList* clone() const = 0;
    /// Corners in order, texture coordinates (0,0) (0,1) (1,1) (1,0), all with the same normal.
    virtual void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) = 0;
    /// The number the vertex received (the count before the call).
    virtual int addVertex(Vector position, Vector normal, float tu, float tv) = 0;
    /// The number of vertices held.
    virtual int vertexCount() const = 0;
    /// The size of one vertex in bytes.
    virtual int vertexSize() const = 0;
    /// The vertex format code given to the device.
    virtual unsigned format() const = 0;
    /// Copies every vertex into `buffer` (vertexCount() x vertexSize() bytes).
    virtual void populate(void* buffer) const = 0;
    /// Destroys the list.
    virtual void Delete() = 0;
    /// Destroys the list.
    virtual ~iVertexList() = default;
};

/// An empty list with room for `capacity` vertices.
iVertexList* CreateVertexList(int capacity);

#pragma GCC visibility pop
