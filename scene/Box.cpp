/*
 * Makes a one-colour block: the base gets a graphic sized for twelve triangles, two per face,
 * before buildBlock receives the object and its limits.
 */
#include "scene/Box.h"

#include "platform/Graphics.h"
#include "render/iGraphic.h"
#include "scene/BlockGeometry.h"

// Object copies the colour, so the parameter's address need not outlive the call.
Box::Box(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c)
    : GraphicObject(&c, 1, CreateIndexedGraphic(platform::triangleList, 12)) {
    buildBlock(*this, minx, miny, minz, maxx, maxy, maxz, false);
}

iObject* CreateBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, Colour c) {
    return new Box(minx, miny, minz, maxx, maxy, maxz, c);
}
