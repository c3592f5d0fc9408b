/*
 * Draws through a vertex buffer and an index buffer, both rebuilt from one list kept in memory.
 * draw needs both buffers and calls setup when either is absent; setup writes the vertices, then
 * the indices, and makes the shape from both. suspend drops the two buffers together and leaves
 * the list, so drawing can resume from it. The fields of the base class stay empty, as this class
 * works on its own.
 */
#include "render/IndexedGraphic.h"

#include <cstdint>
#include <vector>

#include "core/Error.h"
#include "render/Convert.h"
#include "render/DrawBatch.h"
#include "render/IndexedVertexList.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Published.h"
#include "scene/iObject.h"

// One capacity serves vertices and indices alike: two triangles of a triangle list ask for 3 * 2 =
// 6 places.
IndexedGraphic::IndexedGraphic(int t, int n)
    : indexedList(CreateIndexedVertexList(listCapacity(knownPrimitiveType(t), n))),
      primitiveType(knownPrimitiveType(t)),
      primitiveCount(n) {}

IndexedGraphic::IndexedGraphic(const IndexedGraphic& source) : Graphic() { *this = source; }

IndexedGraphic& IndexedGraphic::operator=(const IndexedGraphic& source) {
    if (this == &source) return *this;
    suspend();
    delete indexedList;
    indexedList = source.indexedList ? new IndexedVertexList(*source.indexedList) : nullptr;
    primitiveType = source.primitiveType;
    primitiveCount = source.primitiveCount;
    vertexStride = vertexBufferSize = vertexNumber = indexBufferSize = 0;
    material = {};
    return *this;
}

IndexedGraphic::~IndexedGraphic() {
    suspend();
    delete indexedList;
}

iGraphic* IndexedGraphic::clone() const { return new IndexedGraphic(*this); }

void IndexedGraphic::addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) {
    if (indexedList) indexedList->addQuad(p1, p2, p3, p4, normal);
}

int IndexedGraphic::addVertex(Vector position, Vector normal, float tu, float tv) {
    return indexedList ? indexedList->addVertex(position, normal, tu, tv) : 0;
}

void IndexedGraphic::setup(iObject* object) {
    device = DisplayDevice();
    material = materialFrom(object->reflectivity(0));
    // Both buffers go first, so that a failed creation below leaves an incomplete pair and draw
    // returns without drawing.
    suspend();
    vertexStride = indexedList->vertexSize();
    vertexNumber = indexedList->vertexCount();
    vertexBufferSize = vertexNumber * vertexStride;
    // Two bytes an index: a quad's 6 indices take 12 bytes.
    indexBufferSize = indexedList->indexCount() * 2;

    if (device) {
        device->setVertexFormat(indexedList->format());
        vertexBuffer = device->createVertexBuffer(vertexBufferSize, indexedList->format());
    }
    if (!vertexBuffer) {
        error(L"IndexedGraphic::10 Couldn't create the vertex buffer");
        return;
    }
    indexBuffer = device->createIndexBuffer(indexBufferSize);
    if (!indexBuffer) {
        error(L"IndexedGraphic::11 Couldn't create the index buffer");
        return;
    }

    shape.reset();
    void* p = vertexBuffer->lock(0, 0);
    if (!p) return;
    // The qualified call writes vertices; a plain populate is the override that writes indices.
    indexedList->VertexList::populate(p);
    // shapeOf needs vertices and indices together, but the vertex buffer is unlocked before the
    // index buffer is locked, so the vertices are kept in a copy.
    std::vector<std::uint8_t> vertices(static_cast<std::uint8_t*>(p), static_cast<std::uint8_t*>(p) + vertexBufferSize);
    vertexBuffer->unlock();

    p = indexBuffer->lock(0, 0);
    if (!p) return;
    indexedList->populate(p);
    shape = shapeOf(indexedList->format(), primitiveType, vertices.data(), vertexBufferSize, p, indexBufferSize);
    indexBuffer->unlock();
}

void IndexedGraphic::draw(iObject* object) {
    if (!vertexBuffer || !indexBuffer) {
        flushShapesNotIn(indexedList->format());  // setup sets the device's vertex format
        setup(object);
    }
    if (!vertexBuffer || !indexBuffer) return;
    ShapeDraw d;
    d.device = device;
    d.shape = shape.get();
    d.vertices = vertexBuffer.get();
    d.stride = vertexStride;
    d.format = indexedList->format();
    d.indices = indexBuffer.get();
    d.type = primitiveType;
    d.vertexCount = vertexNumber;
    // Indices count here, not vertices: one quad has 4 vertices but 12 / 2 = 6 indices, enough for
    // 2 triangles of a list.
    d.count = drawablePrimitives(primitiveType, primitiveCount, indexBufferSize / 2);
    drawShape(d, toMatrix4(object->world()), material);
}

void IndexedGraphic::suspend() {
    vertexBuffer.reset();
    indexBuffer.reset();
}

iGraphic* CreateIndexedGraphic(int primitiveType, int primitiveCount) {
    return new IndexedGraphic(primitiveType, primitiveCount);
}
