/*
 * Converts between primitive counts and vertex counts, keeping no state; unknown types are handled
 * as points.
 */
#include "render/Primitives.h"

#include <algorithm>

#include "platform/Graphics.h"

int knownPrimitiveType(int t) {
    // Relies on the line and triangle types having consecutive values.
    return t >= platform::lineList && t <= platform::triangleFan ? t : platform::pointList;
}

int drawablePrimitives(int type, int n, int filled) {
    int most;
    switch (type) {
        case platform::lineList: most = filled / 2; break;
        case platform::lineStrip: most = filled - 1; break;
        case platform::triangleList: most = filled / 3; break;
        case platform::triangleStrip:
        case platform::triangleFan: most = filled - 2; break;
        default: most = filled; break;
    }
    // The upper bound is never below 0, as clamp needs: a strip with 1 vertex gives -1 and so 0,
    // one with 5 gives at most 3.
    return std::clamp(most, 0, std::max(n, 0));
}

int listCapacity(int type, int n) {
    switch (type) {
        case platform::lineList: return 2 * n;
        case platform::lineStrip: return n + 1;
        case platform::triangleList: return 3 * n;
        // A fan of n triangles shares its first vertex and needs n + 2, like a strip.
        case platform::triangleStrip:
        case platform::triangleFan: return n + 2;
        default: return n;
    }
}
