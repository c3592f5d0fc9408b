// Stock shapes of the graphics layer: every vertex where its shape puts it, normals outward, every
// triangle clockwise seen from outside (the side the device draws).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/support/graphics/GraphicsMesh.h"

namespace {

using platform::Float3;
using platform::Shape;

Float3 sub(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Float3 cross(Float3 a, Float3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct Case {
    const char* name;
    Shape shape;
    // Signed distance of a point from the surface (0 on it) and the outward direction there.
    std::function<float(Float3)> distance;
    std::function<Float3(Float3)> outward;
};

TEST(StockShapes, VerticesOnTheSurfaceNormalsOutwardFacesClockwise) {
    const float r = 1.5f, tube = 0.4f, ring = 2.0f;
    Case cases[] = {
        {"sphere", platform::sphereShape(r, 12, 8), [&](Float3 p) { return std::sqrt(dot(p, p)) - r; },
         [](Float3 p) { return p; }},
        {"torus", platform::torusShape(tube, ring, 10, 16),
         [&](Float3 p) {
             float q = std::sqrt(p.x * p.x + p.y * p.y) - ring;
             return std::sqrt(q * q + p.z * p.z) - tube;
         },
         [&](Float3 p) {
             float l = std::sqrt(p.x * p.x + p.y * p.y);
             return Float3{p.x - ring * p.x / l, p.y - ring * p.y / l, p.z};
         }},
        {"cylinder", platform::cylinderShape(1, 1, 3, 10, 3),
         [](Float3 p) {
             float side = std::sqrt(p.x * p.x + p.y * p.y) - 1, cap = std::abs(p.z) - 1.5f;
             return std::abs(side) < 1e-4f || std::abs(cap) < 1e-4f ? 0.0f : std::min(std::abs(side), std::abs(cap));
         },
         [](Float3 p) { return p; }},  // away from the centre, on the caps as on the side
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shape& s = c.shape;
        ASSERT_FALSE(s.indices.empty());
        for (size_t i = 0; i < s.positions.size(); ++i) {
            EXPECT_NEAR(c.distance(s.positions[i]), 0, 1e-4) << i;
            EXPECT_GT(dot(s.normals[i], c.outward(s.positions[i])), 0) << i;
            EXPECT_NEAR(dot(s.normals[i], s.normals[i]), 1, 1e-4) << i;
        }
        for (size_t t = 0; t < s.indices.size(); t += 3) {
            Float3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]], d = s.positions[s.indices[t + 2]];
            Float3 centre{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3, (a.z + b.z + d.z) / 3};
            EXPECT_GT(dot(cross(sub(b, a), sub(d, a)), c.outward(centre)), 0) << "triangle " << t / 3;
        }
    }
}

TEST(StockShapes, ConeLeansItsNormalsAndTeapotStandsCentred) {
    // A cone (radius 1 at -z, 0.1 at +z): side normals tilt toward +z.
    Shape cone = platform::cylinderShape(1, 0.1f, 2, 8, 1);
    EXPECT_GT(cone.normals[0].z, 0.3f);

    Shape teapot = platform::teapotShape();
    Float3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (Float3 p : teapot.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    EXPECT_NEAR(lo.y, -1.575f, 1e-3);  // the bottom
    EXPECT_NEAR(hi.y, 1.575f, 1e-3);   // the knob
    EXPECT_NEAR(lo.x, -3.0f, 0.05f);   // the handle
    EXPECT_NEAR(hi.x, 3.4f, 0.1f);     // the spout
    EXPECT_NEAR(lo.z, -hi.z, 1e-4);    // mirrored across its middle
    EXPECT_LT(teapot.positions.size(), 65536u);
    // Outward: the body's normals point away from the axis at mid height.
    int away = 0, body = 0;
    for (size_t i = 0; i < teapot.positions.size(); ++i) {
        Float3 p = teapot.positions[i];
        // Clear of the handle and the spout, which stand in the xy plane.
        if (std::abs(p.y + 0.675f) > 0.2f || std::sqrt(p.x * p.x + p.z * p.z) < 1.9f || std::abs(p.z) < 1) continue;
        ++body;
        away += teapot.normals[i].x * p.x + teapot.normals[i].z * p.z > 0;
    }
    EXPECT_GT(body, 0);
    EXPECT_EQ(away, body);
}

TEST(StockShapes, DegenerateCountsGiveNoShape) {
    EXPECT_TRUE(platform::sphereShape(1, 2, 3).positions.empty());
    EXPECT_TRUE(platform::sphereShape(1, 3, 1).positions.empty());
    EXPECT_TRUE(platform::cylinderShape(1, 1, 0, 3, 3).positions.empty());
    EXPECT_TRUE(platform::torusShape(1, 2, 3, 2).positions.empty());
    EXPECT_TRUE(platform::sphereShape(1, 400, 400).positions.empty());  // past 16-bit indices
    EXPECT_FALSE(platform::sphereShape(1, 3, 2).positions.empty());
}

// Counts whose products overflow an int (which a sanitizer build stops at) are simply too many.
TEST(StockShapes, CountsWhoseProductsOverflowGiveNoShape) {
    const int huge = 2147483647;
    EXPECT_TRUE(platform::sphereShape(1, huge, huge).positions.empty());
    EXPECT_TRUE(platform::sphereShape(1, 65536, 65538).positions.empty());  // wraps to a small int
    EXPECT_TRUE(platform::cylinderShape(1, 1, 1, huge, huge).positions.empty());
    EXPECT_TRUE(platform::cylinderShape(1, 1, 1, 3, huge - 1).positions.empty());
    EXPECT_TRUE(platform::torusShape(1, 2, huge, huge).positions.empty());
    EXPECT_TRUE(platform::torusShape(1, 2, 65536, 65537).positions.empty());
}

}  // namespace
