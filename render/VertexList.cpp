/*
 * Keeps vertices in an array sized once at construction, filling it from the front until the
 * capacity is reached. Quads and single vertices both go through append, which refuses to write
 * past the end, while populate copies out just the filled part.
 */
#include "render/VertexList.h"

#include <algorithm>
#include <cstring>

#include "core/Error.h"

VertexList::VertexList(int n) {
    // A count of zero or less leaves the array null and the capacity 0, so later additions are
    // refused.
    if (n > 0) {
        vertices = new Vertex[n];
        capacity = n;
    } else {
        error(L"VertexList::01 Invalid number of vertices");
    }
}

VertexList::VertexList(const VertexList& source) { *this = source; }

VertexList& VertexList::operator=(const VertexList& source) {
    if (this == &source) return *this;
    delete[] vertices;
    vertices = source.vertices ? new Vertex[source.capacity] : nullptr;
    // The whole capacity is copied, not just the filled part, so the copy has the same room left
    // to grow.
    if (vertices) std::copy(source.vertices, source.vertices + source.capacity, vertices);
    capacity = vertices ? source.capacity : 0;
    vertexTotal = source.vertexTotal;
    return *this;
}

VertexList::~VertexList() { delete[] vertices; }

iVertexList* VertexList::clone() const { return new VertexList(*this); }

bool VertexList::append(const Vertex& v) {
    if (vertexTotal >= capacity || !vertices) return false;
    vertices[vertexTotal++] = v;
    return true;
}

int VertexList::addVertex(Vector position, Vector normal, float tu, float tv) {
    int number = vertexTotal;
    if (vertexTotal >= capacity)
        error(L"VertexList::10 Vertex list memory is full");
    else if (!vertices)
        error(L"VertexList::11 Vertex memory not allocated");
    else
        append(Vertex(position, normal, tu, tv));
    return number;
}

void VertexList::addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector n) {
    // A quad that does not fit whole is refused: half a quad would draw as a stray triangle.
    if (freeVertices() < 6) {
        error(L"VertexList::10 Vertex list memory is full");
        return;
    }
    if (!vertices) {
        error(L"VertexList::11 Vertex memory not allocated");
        return;
    }
    // Triangles p1-p2-p3 and p1-p3-p4 repeat the shared corners, so a quad takes six places and a
    // capacity of 12 holds two.
    append(Vertex(p1, n, 0, 0));
    append(Vertex(p2, n, 0, 1));
    append(Vertex(p3, n, 1, 1));
    append(Vertex(p1, n, 0, 0));
    append(Vertex(p3, n, 1, 1));
    append(Vertex(p4, n, 1, 0));
}

void VertexList::populate(void* buffer) const {
    // The buffer must hold 32 bytes per stored vertex, for example 192 for one quad.
    if (buffer && vertexTotal > 0) std::memcpy(buffer, vertices, sizeof(Vertex) * vertexTotal);
}

iVertexList* CreateVertexList(int capacity) { return new VertexList(capacity); }
