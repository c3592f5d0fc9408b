// The pixels a bounding sphere may cover under a view and projection: every point of the sphere that
// lands on the screen lands inside its rectangle, the rectangle is not much larger than the sphere's
// picture, and what the camera cannot see (behind it, beyond the far plane, off to the side) covers
// nothing; a sphere reaching the near plane, or without a radius, covers the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "math/Matrix.h"
#include "render/DamageRegion.h"

namespace {

constexpr int W = 800, H = 600;

// The field of view is the vertical angle in radians. At depth 100 the screen reaches about 48
// units up and down (100 * tan 0.45) and 64 to each side (times 4/3); the positions in the case
// tables are chosen against these sizes.
ScreenView lookingAlongZ() {
    ScreenView v;
    v.position = {0, 0, 0};
    v.heading = {0, 0, 1};
    v.up = {0, 1, 0};
    v.nearClip = 1;
    v.farClip = 1000;
    v.fieldOfView = 0.9f;
    v.aspect = static_cast<float>(W) / H;
    v.width = W;
    v.height = H;
    return v;
}

// Where points of an object's surface land, in pixels, as the device's transforms put them.
struct Landing {
    // Starts inside out, so the first point that lands sets all four edges. While `any` is false
    // the edges mean nothing.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool any = false;
    bool outside = false;  // some point on the screen lies outside `area`

    // Points are row vectors, so the matrices apply from left to right: world, view, projection.
    // view() takes a point to look at, not a direction, hence position plus heading.
    Landing(const ScreenView& v, const Matrix& world, const PixelRect& area)
        : v(v),
          toClip(world * view(v.position, v.position + v.heading, v.up) *
                 projection(v.fieldOfView, v.aspect, v.nearClip, v.farClip)),
          area(area) {}

    // `p` in the object's own axes.
    void add(Vector p) {
        const auto& e = toClip.m;
        // The projection puts the depth along the view direction into w, so w can be compared with
        // the clip distances directly. Points nearer than nearClip leave here, which also keeps
        // the divisions below away from zero.
        const float cw = p.x * e[0][3] + p.y * e[1][3] + p.z * e[2][3] + e[3][3];
        if (cw < v.nearClip || cw > v.farClip) return;
        // Maps -1..1 to pixels, with y turned over because rows count downwards. A point straight
        // ahead gives 0 on both axes and lands at (400, 300).
        const float x = ((p.x * e[0][0] + p.y * e[1][0] + p.z * e[2][0] + e[3][0]) / cw + 1) / 2 * W;
        const float y = (1 - (p.x * e[0][1] + p.y * e[1][1] + p.z * e[2][1] + e[3][1]) / cw) / 2 * H;
        // Points off the screen are ignored, so the edges describe the visible part only.
        if (x < 0 || x >= W || y < 0 || y >= H) return;
        any = true;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        // The rectangle is half open: its right column and bottom row are already outside.
        if (px < area.left || px >= area.right || py < area.top || py >= area.bottom) outside = true;
    }

private:
    ScreenView v;
    Matrix toClip;
    PixelRect area;
};

// Walks the sphere's surface in steps of two degrees, `a` from pole to pole and `b` once round.
// `b` stops one step short of the full turn, which would repeat its start. The centre is already
// in world axes, so the world matrix is the identity.
Landing land(const ScreenView& v, Vector centre, float radius, const PixelRect& area) {
    Landing l(v, Matrix(1), area);
    constexpr int steps = 90;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j < 2 * steps; ++j) {
            const float a = 3.14159265f * i / steps, b = 3.14159265f * j / steps;
            l.add(centre + radius * Vector(std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)));
        }
    return l;
}

// `bounded` is wholly on the screen and must fit tightly; `clipped` crosses a screen edge and must
// touch one; `nothing` must be empty; `wholeScreen` must equal the screen exactly.
enum Expect { bounded, clipped, nothing, wholeScreen };

// `area` against where an object's points landed, checked against it.
void expectCovers(Expect expect, const PixelRect& area, const PixelRect& screen, const Landing& l) {
    // Checks the case as well as the answer: if a sampled point did land on the screen, an empty
    // rectangle would be wrong.
    if (expect == nothing) {
        EXPECT_TRUE(isEmpty(area));
        EXPECT_FALSE(l.any);
        return;
    }
    // The landed points are not consulted, because the full screen is the required answer however
    // small the visible part is.
    if (expect == wholeScreen) {
        EXPECT_EQ(area, screen);
        return;
    }
    // Without a landed point the edges would still be at their starting values of 1e9 and the
    // comparisons below would say nothing. A failure leaves this function only; the caller goes on
    // with its next case.
    ASSERT_TRUE(l.any);
    EXPECT_FALSE(l.outside) << "[" << area.left << ", " << area.right << ") x [" << area.top << ", "
                            << area.bottom << ")";
    EXPECT_GE(area.left, 0);
    EXPECT_GE(area.top, 0);
    EXPECT_LE(area.right, W);
    EXPECT_LE(area.bottom, H);
    if (expect == bounded) {
        // The margin and a pixel of rounding on each side, no more.
        const int slack = 2 * (DamageRegion::MARGIN + 2);
        EXPECT_LE(area.right - area.left, l.right - l.left + slack);
        EXPECT_LE(area.bottom - area.top, l.bottom - l.top + slack);
    } else {
        // How tightly a clipped object fits is not checked, only that its rectangle runs up to the
        // border.
        EXPECT_TRUE(area.left == 0 || area.top == 0 || area.right == W || area.bottom == H);
    }
}

struct Case {
    const char* what;
    Vector centre;
    float radius;
    Expect expect;
};

TEST(DamageRegion, ASphereCoversThePixelsItsPointsLandOnAndLittleMore) {
    const ScreenView v = lookingAlongZ();
    const DamageRegion region(v);
    // Some of the numbers: the sphere at x = -65 with radius 10 straddles the left edge, near -64
    // at that depth. The one at depth 20 with radius 15 starts at depth 5, in front of the near
    // plane, but is far larger than the 10 units visible above and below the centre. The one at
    // depth 3 with radius 5 runs from -2 to 8 and so crosses the near plane at 1.
    const Case cases[] = {
        {"in the middle", {0, 0, 100}, 5, bounded},
        {"up and to the right", {30, 20, 100}, 5, bounded},
        {"far off, small", {-100, 60, 900}, 2, bounded},
        {"close, large", {10, -5, 30}, 8, bounded},
        {"across the left edge", {-65, 0, 100}, 10, clipped},
        {"across the bottom edge", {0, -55, 120}, 10, clipped},
        {"wider than the screen", {0, 0, 20}, 15, clipped},
        {"off to the side", {-500, 0, 100}, 5, nothing},
        {"behind the camera", {0, 0, -50}, 5, nothing},
        {"beyond the far plane", {0, 0, 1100}, 5, nothing},
        {"across the near plane", {0, 0, 3}, 5, wholeScreen},
        {"around the camera", {0, 0, 0}, 50, wholeScreen},
        {"without a radius", {0, 0, 100}, 0, wholeScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect area = region.cover(c.centre, c.radius);
        expectCovers(c.expect, area, region.screen(), land(v, c.centre, c.radius, area));
    }
}

// Where points on the faces of a box placed by `world` land.
Landing landBox(const ScreenView& v, const Matrix& world, Vector low, Vector high, const PixelRect& area) {
    // Samples only the faces, which is enough because the outline of a box is formed by its
    // surface. `low` and `high` are in the box's own axes; Landing applies `world`.
    Landing l(v, world, area);
    constexpr int steps = 40;
    const float lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i <= steps; ++i)
                for (int j = 0; j <= steps; ++j) {
                    float q[3];
                    // Holds one coordinate at its low or high side while the other two run over a
                    // grid of 41 by 41 points, edges and corners included.
                    q[axis] = side ? hi[axis] : lo[axis];
                    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
                    q[a] = lo[a] + (hi[a] - lo[a]) * i / steps;
                    q[b] = lo[b] + (hi[b] - lo[b]) * j / steps;
                    l.add({q[0], q[1], q[2]});
                }
    return l;
}

Matrix placed(Vector at, Vector axis = {0, 1, 0}, float turn = 0, float scale = 1) {
    // With row vectors the left factor acts first: the box is scaled and then turned about its own
    // origin, and the offset is put on last.
    Matrix m = scaling(scale, scale, scale) * rotation(axis, turn);
    m.translate(at.x, at.y, at.z);
    return m;
}

struct BoxCase {
    const char* what;
    Matrix world;
    Vector low, high;
    Expect expect;
};

TEST(DamageRegion, ABoxCoversThePixelsItsFacesLandOnAndLittleMore) {
    const ScreenView v = lookingAlongZ();
    const DamageRegion region(v);
    const Vector slabLow{-8, -0.25f, -8}, slabHigh{8, 0.25f, 8};
    // The slab is 16 wide and deep. Placed at x = 70 it spans 62 to 78, across the right edge near
    // 64; placed at depth 5 it spans -3 to 13, across the near plane.
    const BoxCase cases[] = {
        {"a slab in the middle", placed({0, -20, 100}), slabLow, slabHigh, bounded},
        {"turned about two axes", placed({20, 10, 120}, {1, 1, 0}, 0.7f), slabLow, slabHigh, bounded},
        {"scaled up", placed({-30, 0, 150}, {0, 1, 0}, 0.3f, 2.5f), slabLow, slabHigh, bounded},
        {"off centre in its own axes", placed({0, 0, 80}), {2, 3, 4}, {6, 5, 9}, bounded},
        {"across the right edge", placed({70, 0, 100}), slabLow, slabHigh, clipped},
        {"off to the side", placed({-500, 0, 100}), slabLow, slabHigh, nothing},
        {"behind the camera", placed({0, 0, -50}), slabLow, slabHigh, nothing},
        {"beyond the far plane", placed({0, 0, 1100}), slabLow, slabHigh, nothing},
        {"across the near plane", placed({0, 0, 5}), slabLow, slabHigh, wholeScreen},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect area = region.cover(c.world, c.low, c.high);
        expectCovers(c.expect, area, region.screen(), landBox(v, c.world, c.low, c.high, area));
    }
}

TEST(DamageRegion, AFlatBoxCoversLessThanItsSphere) {
    const DamageRegion region(lookingAlongZ());
    const Matrix world = placed({0, -20, 100});
    const PixelRect box = region.cover(world, {-8, -0.25f, -8}, {8, 0.25f, 8});
    // The slab is symmetric about its own origin, so the sphere around it is centred on the world
    // position, with the half diagonal, about 11.3, as radius. That is far more than the slab's
    // half height of 0.25, which is why the box rectangle must be less than half as high.
    const PixelRect sphere = region.cover(world.position(), length(Vector(8, 0.25f, 8)));
    EXPECT_LT(box.bottom - box.top, (sphere.bottom - sphere.top) / 2);
    EXPECT_LT(box.right - box.left, sphere.right - sphere.left);
}

TEST(DamageRegion, AnotherViewPutsTheSameSphereElsewhere) {
    ScreenView v = lookingAlongZ();
    const PixelRect before = DamageRegion(v).cover({0, 0, 100}, 5);
    // The camera turns towards +x, so a sphere that was straight ahead moves left in the picture.
    v.heading = {0.1f, 0, 1};
    const PixelRect turned = DamageRegion(v).cover({0, 0, 100}, 5);
    EXPECT_LT(turned.left, before.left);
    v = lookingAlongZ();
    // A narrower angle magnifies: the radius of 5 at depth 100 grows from about 31 pixels to about
    // 48.
    v.fieldOfView = 0.6f;
    const PixelRect narrower = DamageRegion(v).cover({0, 0, 100}, 5);
    EXPECT_GT(narrower.right - narrower.left, before.right - before.left);
}

TEST(DamageRegion, RectanglesUniteAndMeet) {
    const PixelRect a{10, 10, 20, 20}, b{30, 5, 40, 15}, none{};
    EXPECT_EQ(unite(a, b), (PixelRect{10, 5, 40, 20}));
    // An empty rectangle must add nothing. Taking plain minimums with its zeros would pull the
    // union out to the screen's corner.
    EXPECT_EQ(unite(a, none), a);
    EXPECT_EQ(unite(none, b), b);
    EXPECT_TRUE(isEmpty(unite(none, none)));
    // No width is enough to be empty, even with a height of 4.
    EXPECT_TRUE(isEmpty(PixelRect{5, 5, 5, 9}));

    struct Pair {
        PixelRect a, b;
        bool meet;
    };
    const Pair pairs[] = {
        {a, {15, 15, 25, 25}, true},   // overlapping corners
        {a, {12, 12, 14, 14}, true},   // one inside the other
        {a, {20, 10, 30, 20}, false},  // side by side: the right edge is not in
        {a, {10, 20, 20, 30}, false},  // one above the other
        {a, none, false},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(meets(p.a, p.b), p.meet) << p.b.left << " " << p.b.top;
        // The order of the two rectangles must not matter.
        EXPECT_EQ(meets(p.b, p.a), p.meet);
    }
}

TEST(DamageRegion, APartPaysUpToHalfTheScreen) {
    const DamageRegion region(lookingAlongZ());
    // Half of 800 x 600 is 240000 pixels. 800 x 300 is exactly that and still pays; one row more
    // makes 240800 and does not. An empty region pays as well.
    EXPECT_TRUE(region.worthLimiting({}));
    EXPECT_TRUE(region.worthLimiting({100, 100, 300, 250}));
    EXPECT_TRUE(region.worthLimiting({0, 0, W, H / 2}));
    EXPECT_FALSE(region.worthLimiting({0, 0, W, H / 2 + 1}));
    EXPECT_FALSE(region.worthLimiting(region.screen()));
}

}  // namespace
