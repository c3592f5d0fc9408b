/*
 * Declares a vertex list whose storage never grows by itself; only assignment replaces the array.
 * Derived classes reach it through append and freeVertices, which keep the count within the
 * capacity.
 */
#pragma once
#include "render/Vertex.h"
#include "render/iVertexList.h"

class VertexList : public iVertexList {
public:
    explicit VertexList(int capacity);
    VertexList(const VertexList& source);
    VertexList& operator=(const VertexList& source);
    iVertexList* clone() const override;
    void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) override;
    int addVertex(Vector position, Vector normal, float tu, float tv) override;
    int vertexCount() const override { return vertexTotal; }
    int vertexSize() const override { return sizeof(Vertex); }
    unsigned format() const override { return VERTEX_FORMAT; }
    // The vertexTotal vertices, 32 bytes each.
    void populate(void* buffer) const override;
    void Delete() override { delete this; }
    ~VertexList() override;

protected:
    // Stores one vertex when there is room; false (nothing reported) when there is none.
    bool append(const Vertex& v);
    int freeVertices() const { return capacity - vertexTotal; }

private:
    int capacity = 0;
    // Filled places, from 0 to capacity; also the index where the next vertex goes.
    int vertexTotal = 0;
    // Owned array of capacity elements, null when capacity is 0.
    Vertex* vertices = nullptr;
};
