/*
 * Pairs triangles 2i and 2i + 1 in subset i, one per face.
 */
#include "scene/FaceMesh.h"

#include "render/iGraphic.h"

iGraphic* createFaceMesh() {
    static const int attributes[2 * BLOCK_FACES] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    return CreateMesh(attributes, 2 * BLOCK_FACES, 36, BLOCK_FACES);
}
