/*
 * Wraps the mesh that CreateMesh builds from kind, size and counts in an object with one colour.
 */
#include "scene/StockObject.h"

#include "render/iGraphic.h"

StockObject::StockObject(int kind, const Vector* size, const int* counts, Colour c)
    : GraphicObject(&c, 1, CreateMesh(kind, size, counts)) {}

iObject* CreateStockObject(int kind, const Vector* size, const int* counts, Colour c) {
    return new StockObject(kind, size, counts, c);
}
