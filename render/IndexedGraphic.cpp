#include "render/IndexedGraphic.h"

#include "core/Error.h"
#include "render/Convert.h"
#include "render/IndexedVertexList.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Published.h"
#include "scene/iObject.h"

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
    suspend();
    vertexStride = indexedList->vertexSize();
    vertexNumber = indexedList->vertexCount();
    vertexBufferSize = vertexNumber * vertexStride;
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

    void* p = vertexBuffer->lock(0, 0);
    if (!p) return;
    indexedList->VertexList::populate(p);
    vertexBuffer->unlock();

    p = indexBuffer->lock(0, 0);
    if (!p) return;
    indexedList->populate(p);
    indexBuffer->unlock();
}

void IndexedGraphic::draw(iObject* object) {
    if (!vertexBuffer || !indexBuffer) setup(object);
    if (!vertexBuffer || !indexBuffer) return;
    int n = drawablePrimitives(primitiveType, primitiveCount, indexBufferSize / 2);
    device->setTransform(platform::TransformKind::world, toMatrix4(object->world()));
    device->setStreamSource(vertexBuffer.get(), vertexStride);
    device->setMaterial(material);
    device->setIndices(indexBuffer.get());
    if (n > 0) device->drawIndexedPrimitive(primitiveType, 0, 0, vertexNumber, 0, n);
}

void IndexedGraphic::suspend() {
    vertexBuffer.reset();
    indexBuffer.reset();
}

iGraphic* CreateIndexedGraphic(int primitiveType, int primitiveCount) {
    return new IndexedGraphic(primitiveType, primitiveCount);
}
