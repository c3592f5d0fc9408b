/*
 * Turns world limits into a centre plus corner offsets, builds six quads from those offsets, then
 * moves the object's frame to the centre so the faces land where the limits asked.
 */
#include "scene/BlockGeometry.h"

#include "render/iGraphic.h"
#include "scene/iObject.h"

Block makeBlock(float minx, float miny, float minz, float maxx, float maxy, float maxz) {
    // Limits of 2 and 6 on x give centre 4 and offsets -2 and 2.
    Vector c((minx + maxx) / 2, (miny + maxy) / 2, (minz + maxz) / 2);
    return {c, Vector(minx, miny, minz) - c, Vector(maxx, maxy, maxz) - c};
}

float diagonal(const Block& b) { return length(b.high - b.low); }

void addBlockFaces(iGraphic& g, const Block& b, bool inward) {
    const Vector& l = b.low;
    const Vector& h = b.high;
    // p1 to p4 go round the low z face, and p5 to p8 repeat the same x and y at high z.
    Vector p1(l.x, l.y, l.z), p2(l.x, h.y, l.z), p3(h.x, h.y, l.z), p4(h.x, l.y, l.z);
    Vector p5(l.x, l.y, h.z), p6(l.x, h.y, h.z), p7(h.x, h.y, h.z), p8(h.x, l.y, h.z);
    if (!inward) {
        g.addQuad(p1, p2, p3, p4, Vector(0, 0, -1));
        g.addQuad(p4, p3, p7, p8, Vector(1, 0, 0));
        g.addQuad(p8, p7, p6, p5, Vector(0, 0, 1));
        g.addQuad(p6, p2, p1, p5, Vector(-1, 0, 0));
        g.addQuad(p1, p4, p8, p5, Vector(0, -1, 0));
        g.addQuad(p2, p6, p7, p3, Vector(0, 1, 0));
    } else {
        // Same faces in the same order as above (low z, high x, high z, low x, low y, high y),
        // with winding and normals reversed.
        g.addQuad(p4, p3, p2, p1, Vector(0, 0, 1));
        g.addQuad(p8, p7, p3, p4, Vector(-1, 0, 0));
        g.addQuad(p5, p6, p7, p8, Vector(0, 0, -1));
        g.addQuad(p1, p2, p6, p5, Vector(1, 0, 0));
        g.addQuad(p1, p5, p8, p4, Vector(0, 1, 0));
        g.addQuad(p6, p2, p3, p7, Vector(0, -1, 0));
    }
}

void buildBlock(iObject& o, float minx, float miny, float minz, float maxx, float maxy, float maxz,
                bool inward) {
    Block b = makeBlock(minx, miny, minz, maxx, maxy, maxz);
    if (!inward) {
        o.setRadius(diagonal(b));
        // The frame sits at the centre, so the faces lie within the block's own corners.
        o.setDrawnBox(b.low, b.high);
    }
    if (iGraphic* g = o.graphic()) addBlockFaces(*g, b, inward);
    // The frame moves even when there is no graphic to fill.
    o.translate(b.centre.x, b.centre.y, b.centre.z);
}
