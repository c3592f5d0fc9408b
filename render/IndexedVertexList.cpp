/*
 * Keeps vertices in the base list and beside them an array of vertex numbers, in the order in
 * which they are to be drawn. A single vertex adds one of each, a quad four vertices and six
 * indices. Either way, indices are added only along with their vertices, so that no index points
 * past the stored ones. Copies take the whole capacity and so have the same room left.
 */
#include "render/IndexedVertexList.h"

#include <algorithm>
#include <cstdint>

#include "core/Error.h"

// A count of zero or less leaves the capacity at 0, so later additions are refused as full.
IndexedVertexList::IndexedVertexList(int n) : VertexList(n) {
    if (n > 0) {
        indices = new int[n]();
        indexCapacity = n;
    } else {
        error(L"IndexedVertexList::01 Invalid number of vertices");
    }
}

IndexedVertexList::IndexedVertexList(const IndexedVertexList& source) : VertexList(source) {
    *this = source;
}

IndexedVertexList& IndexedVertexList::operator=(const IndexedVertexList& source) {
    if (this == &source) return *this;
    VertexList::operator=(source);
    delete[] indices;
    indices = source.indices ? new int[source.indexCapacity] : nullptr;
    if (indices) std::copy(source.indices, source.indices + source.indexCapacity, indices);
    indexCapacity = indices ? source.indexCapacity : 0;
    indexTotal = source.indexTotal;
    return *this;
}

IndexedVertexList::~IndexedVertexList() { delete[] indices; }

iVertexList* IndexedVertexList::clone() const { return new IndexedVertexList(*this); }

int IndexedVertexList::addVertex(Vector position, Vector normal, float tu, float tv) {
    int number = indexTotal;
    if (indexTotal >= indexCapacity) {
        error(L"IndexedVertexList::10 Vertex list memory is full");
    } else if (!indices) {
        error(L"IndexedVertexList::11 Vertex memory not allocated");
    } else {
        int before = vertexCount();
        int vertex = VertexList::addVertex(position, normal, tu, tv);
        // An index only for a vertex that was stored: never one past the vertices.
        if (vertexCount() > before) indices[indexTotal++] = vertex;
    }
    return number;
}

void IndexedVertexList::addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector n) {
    // Refused whole when six indices or four vertices do not fit.
    if (indexCapacity - indexTotal < 6 || freeVertices() < 4) {
        error(L"IndexedVertexList::10 Index memory is full");
        return;
    }
    if (!indices) {
        error(L"IndexedVertexList::11 Index memory not allocated");
        return;
    }
    int a = vertexCount();
    append(Vertex(p1, n, 0, 0));
    append(Vertex(p2, n, 0, 1));
    append(Vertex(p3, n, 1, 1));
    append(Vertex(p4, n, 1, 0));
    // Splits the quad into two triangles along p1 to p3: after 8 earlier vertices, the numbers are
    // 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) indices[indexTotal++] = a + k;
}

void IndexedVertexList::populate(void* buffer) const {
    if (!buffer) return;
    auto* out = static_cast<std::uint16_t*>(buffer);
    // The buffer must hold two bytes for each index; numbers up to 65535 pass unchanged, as only
    // the low 16 bits are kept.
    for (int i = 0; i < indexTotal; ++i) out[i] = static_cast<std::uint16_t>(indices[i] & 0xFFFF);
}

IndexedVertexList* CreateIndexedVertexList(int capacity) { return new IndexedVertexList(capacity); }
