#include "scene/Grid.h"

#include <climits>

#include "platform/Graphics.h"
#include "render/iGraphic.h"

namespace {
// A step below 1 would never leave the loop, n = 1 would divide by zero and a huge n would
// overflow the vertex count: such a grid is refused and gets no graphic, so it draws nothing.
bool buildable(int min, int max, int n) {
    return n >= 2 && n <= INT_MAX / 4 - 1 && static_cast<long long>(max) - min >= n - 1;
}

iGraphic* lines(int min, int max, int n) {
    return buildable(min, max, n) ? CreateGraphic(platform::lineList, 2 * n + 2) : nullptr;
}
}  // namespace

Grid::Grid(int min, int y, int max, int n, Colour c) : GraphicObject(&c, 1, lines(min, max, n)) {
    iGraphic* g = graphic();
    if (!g) return;
    const Vector up(0, 1, 0);
    const float fy = static_cast<float>(y), lo = static_cast<float>(min), hi = static_cast<float>(max);
    // 64-bit arithmetic so that limits near the ends of int cannot overflow.
    long long step = (static_cast<long long>(max) - min) / (n - 1);
    // When the step truncates, the loop can yield more lines than the graphic holds: the list
    // reports the first vertex that does not fit and the rest are left out.
    const int capacity = 2 * (2 * n + 2);
    for (long long x = min; x <= max; x += step) {
        float fx = static_cast<float>(x);
        if (g->addVertex(Vector(lo, fy, fx), up, 0, 0) >= capacity) break;
        g->addVertex(Vector(hi, fy, fx), up, 0, 0);
        g->addVertex(Vector(fx, fy, lo), up, 0, 0);
        g->addVertex(Vector(fx, fy, hi), up, 0, 0);
    }
}

iObject* CreateGrid(int min, int y, int max, int n, Colour c) { return new Grid(min, y, max, n, c); }
