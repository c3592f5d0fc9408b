#pragma once
// Vertices plus a list of vertex numbers, so that a quad needs four vertices instead of six.
#include "render/VertexList.h"

class IndexedVertexList : public VertexList {
public:
    explicit IndexedVertexList(int capacity);
    IndexedVertexList(const IndexedVertexList& source);
    IndexedVertexList& operator=(const IndexedVertexList& source);
    iVertexList* clone() const override;
    void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) override;
    // Returns the number of indices before the call.
    int addVertex(Vector position, Vector normal, float tu, float tv) override;
    // The indexTotal indices as 16-bit values; the vertices come from VertexList::populate.
    void populate(void* buffer) const override;
    ~IndexedVertexList() override;
    int indexCount() const { return indexTotal; }

private:
    int indexCapacity = 0;
    int indexTotal = 0;
    int* indices = nullptr;
};

IndexedVertexList* CreateIndexedVertexList(int capacity);
