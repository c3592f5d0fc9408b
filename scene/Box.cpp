#include "scene/Box.h"

#include "render/iGraphic.h"
#include "scene/BlockGeometry.h"

namespace {
constexpr int TRIANGLE_LIST = 4;
}

Box::Box(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c)
    : GraphicObject(&c, 1, CreateIndexedGraphic(TRIANGLE_LIST, 12)) {
    buildBlock(*this, minx, miny, minz, maxx, maxy, maxz, false);
}

iObject* CreateBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c) {
    return new Box(minx, miny, minz, maxx, maxy, maxz, c);
}
