#pragma once
// The block shared by the box, the mesh box and the sky box, centred on the frame's origin.
#include "math/Vector.h"

class iGraphic;
class iObject;

struct Block {
    Vector centre;  // where the frame goes
    Vector low;     // corner limits relative to the centre
    Vector high;
};

Block makeBlock(float minx, float miny, float minz, float maxx, float maxy, float maxz);
// Length of the whole diagonal: twice the distance from the centre to a corner.
float diagonal(const Block& b);
// Six quads in face order 0..5; outward faces wind clockwise seen from outside, inward faces
// (the sky box) wind the other way with inward normals, seen from inside.
void addBlockFaces(iGraphic& g, const Block& b, bool inward);
// Fills the object's graphic with the block and moves its frame to the centre. An outward block
// also takes its diagonal as bounding radius and its corners as drawn box; an inward one (seen from
// inside) keeps radius 0.
void buildBlock(iObject& o, float minx, float miny, float minz, float maxx, float maxy, float maxz,
                bool inward);
