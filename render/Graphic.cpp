/*
 * Collects vertices in a list in memory and draws them through a device buffer that is built when
 * first needed. draw calls setup when there is no buffer, setup copies the list into a new buffer
 * and records its shape, and draw then hands buffer, shape, material and world matrix to
 * drawShape. suspend drops only the buffer, so the next draw builds it again from the list.
 * Vertices added while a buffer exists are not drawn until then.
 */
#include "render/Graphic.h"

#include "core/Error.h"
#include "render/Convert.h"
#include "render/DrawBatch.h"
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
    // No buffer is copied, so the sizes derived from one go back to zero; setup works them out
    // again at the copy's first draw.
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
    // Emptied before the lock, so that a failed lock cannot leave the shape of an earlier buffer
    // behind.
    shape.reset();
    if (void* p = vertexBuffer->lock(0, 0)) {
        vertexList->populate(p);
        shape = shapeOf(vertexList->format(), primitiveType, p, bufferSize, nullptr, 0);
    }
    vertexBuffer->unlock();
}

void Graphic::draw(iObject* object) {
    if (!vertexBuffer) {
        flushShapesNotIn(vertexList->format());  // setup sets the device's vertex format
        setup(object);
    }
    if (!vertexBuffer) return;
    ShapeDraw d;
    d.device = device;
    d.shape = shape.get();
    d.vertices = vertexBuffer.get();
    d.stride = vertexStride;
    d.format = vertexList->format();
    d.type = primitiveType;
    d.vertexCount = bufferSize / vertexStride;
    // The count is limited by what was filled: with a triangle list, 10 triangles asked for and 24
    // vertices added, 8 are drawn.
    d.count = drawablePrimitives(primitiveType, primitiveCount, d.vertexCount);
    drawShape(d, toMatrix4(object->world()), material);
}

void Graphic::suspend() { vertexBuffer.reset(); }

iGraphic* CreateGraphic(int primitiveType, int primitiveCount) { return new Graphic(primitiveType, primitiveCount); }
