/*
 * Keeps the installed backend factory, which createGraphicsSystem calls anew each time, and does
 * the size arithmetic for vertices and primitives.
 */
#include "platform/Graphics.h"

namespace platform {

namespace {
GraphicsFactory installed = nullptr;
}

void useGraphics(GraphicsFactory factory) { installed = factory; }

std::unique_ptr<GraphicsSystem> createGraphicsSystem() {
    if (!installed) return nullptr;
    return installed();
}

int vertexStride(unsigned format) {
    if (!(format & vertexPosition)) return 0;
    // Format 274 is 0x112, all three bits: 12 + 12 + 8 = 32 bytes.
    int stride = 12;
    if (format & vertexNormal) stride += 12;
    if (format & vertexTexture1) stride += 8;
    return stride;
}

int primitiveVertices(int type, int n) {
    if (n <= 0) return 0;
    switch (type) {
        case lineList: return 2 * n;
        case lineStrip: return n + 1;
        case triangleList: return 3 * n;
        case triangleStrip:
        // Two vertices start it, then one per triangle.
        case triangleFan: return n + 2;
        default: return n;
    }
}

}  // namespace platform
