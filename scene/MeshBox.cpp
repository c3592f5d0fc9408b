/*
 * Builds a block with one subset per face: createFaceMesh supplies the split and buildBlock
 * receives the limits. A non-null c must hold BLOCK_FACES colours, which Object copies.
 */
#include "scene/MeshBox.h"

#include "scene/BlockGeometry.h"
#include "scene/FaceMesh.h"

MeshBox::MeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c)
    : GraphicObject(c, BLOCK_FACES, createFaceMesh()) {
    buildBlock(*this, minx, miny, minz, maxx, maxy, maxz, false);
}

iObject* CreateMeshBox(float minx, float miny, float minz, float maxx, float maxy, float maxz, const Colour* c) {
    return new MeshBox(minx, miny, minz, maxx, maxy, maxz, c);
}
