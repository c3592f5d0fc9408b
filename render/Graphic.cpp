#include "render/Graphic.h"

#include "core/Error.h"
#include "render/Convert.h"
#include "render/Material.h"
#include "render/Primitives.h"
#include "render/Published.h"
#include "render/VertexList.h"
#include "scene/iObject.h"

Graphic::Graphic(int t, int n)
    : vertexList(CreateVertexList(listCapacity(knownPrimitiveType(t), n))),
      primitiveType(knownPrimitiveType(t)),
      primitiveCount(n) {}

Graphic::Graphic(const Graphic& source) { *this = source; }

Graphic& Graphic::operator=(const Graphic& source) {
    if (this == &source) return *this;
    suspend();
    if (vertexList) vertexList->Delete();
    vertexList = source.vertexList ? source.vertexList->clone() : nullptr;
    primitiveType = source.primitiveType;
    primitiveCount = source.primitiveCount;
    vertexStride = bufferSize = 0;
    material = {};
    return *this;
}

Graphic::~Graphic() {
    suspend();
    if (vertexList) vertexList->Delete();
}

iGraphic* Graphic::clone() const { return new Graphic(*this); }

void Graphic::addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) {
    if (vertexList) vertexList->addQuad(p1, p2, p3, p4, normal);
}

int Graphic::addVertex(Vector position, Vector normal, float tu, float tv) {
    return vertexList ? vertexList->addVertex(position, normal, tu, tv) : 0;
}

void Graphic::setup(iObject* object) {
    device = DisplayDevice();
    material = materialFrom(object->reflectivity(0));
    vertexStride = vertexList->vertexSize();
    bufferSize = vertexList->vertexCount() * vertexStride;
    if (device) {
        device->setVertexFormat(vertexList->format());
        vertexBuffer = device->createVertexBuffer(bufferSize, vertexList->format());
    }
    if (!vertexBuffer) {
        error(L"Graphic::10 Couldn't create the vertex buffer");
        return;
    }
    if (void* p = vertexBuffer->lock(0, 0)) vertexList->populate(p);
    vertexBuffer->unlock();
}

void Graphic::draw(iObject* object) {
    if (!vertexBuffer) setup(object);
    if (!vertexBuffer) return;
    int n = drawablePrimitives(primitiveType, primitiveCount, bufferSize / vertexStride);
    device->setTransform(platform::TransformKind::world, toMatrix4(object->world()));
    device->setStreamSource(vertexBuffer.get(), vertexStride);
    device->setMaterial(material);
    if (n > 0) device->drawPrimitive(primitiveType, 0, n);
}

void Graphic::suspend() { vertexBuffer.reset(); }

iGraphic* CreateGraphic(int primitiveType, int primitiveCount) { return new Graphic(primitiveType, primitiveCount); }
