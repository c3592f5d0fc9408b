#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "NearlyEqual.h"
#include "math/Colour.h"
#include "math/Matrix.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

Matrix Rx(float t) {
    float c = std::cos(t), s = std::sin(t);
    return Matrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}
Matrix Ry(float t) {
    float c = std::cos(t), s = std::sin(t);
    return Matrix(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
}
Matrix Rz(float t) {
    float c = std::cos(t), s = std::sin(t);
    return Matrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// A transform with every element distinct, so a swapped index shows.
Matrix sample() { return Matrix(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 10, 0, 11, 12, 13, 1); }

}  // namespace

TEST(Vector, DefaultsAndComponentOrder) {
    Vector v;
    EXPECT_EQ(v, Vector(0, 0, 0));
    Vector w(1, 2, 3);
    EXPECT_EQ(w.x, 1);
    EXPECT_EQ(w.y, 2);
    EXPECT_EQ(w.z, 3);
}

TEST(Vector, Arithmetic) {
    Vector a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector(5, -3, 9));
    EXPECT_EQ(a - b, Vector(-3, 7, -3));
    EXPECT_EQ(-a, Vector(-1, -2, -3));
    EXPECT_EQ(2.0f * a, Vector(2, 4, 6));
    EXPECT_EQ(dot(a, b), 4 - 10 + 18);
    EXPECT_EQ(cross(a, b), Vector(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    // Left-handed basis: x cross y is z.
    EXPECT_EQ(cross(Vector(1, 0, 0), Vector(0, 1, 0)), Vector(0, 0, 1));
    EXPECT_FLOAT_EQ(length(Vector(3, 4, 12)), 13);
}

TEST(Vector, NormalHasUnitLengthAndLeavesZeroAlone) {
    EXPECT_TRUE(nearlyEqual(normal(Vector(3, 0, 4)), Vector(0.6f, 0, 0.8f)));
    EXPECT_FLOAT_EQ(length(normal(Vector(-7, 2, 0.5f))), 1);
    Vector zero = normal(Vector(0, 0, 0));
    EXPECT_EQ(zero, Vector(0, 0, 0));
    EXPECT_FALSE(std::isnan(zero.x));
}

TEST(Vector, TimesMatrixIsAPointTransform) {
    Vector a(1, -2, 3);
    EXPECT_EQ(a * Matrix(1), a);
    Matrix moved(1);
    moved.translate(1, 2, 3);
    EXPECT_EQ(a * moved, a + Vector(1, 2, 3));
    // Row vector: x picks row 1, y row 2, z row 3, plus row 4; the fourth column plays no part.
    Matrix m = sample();
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 9;
    m.m[3][3] = 0;
    EXPECT_EQ(Vector(1, 0, 0) * m, Vector(1 + 11, 2 + 12, 3 + 13));
    EXPECT_EQ(Vector(0, 1, 0) * m, Vector(4 + 11, 5 + 12, 6 + 13));
    EXPECT_EQ(Vector(0, 0, 1) * m, Vector(7 + 11, 8 + 12, 10 + 13));
}

TEST(Colour, DefaultsToOpaqueBlackAndKeepsOrder) {
    EXPECT_EQ(Colour(), Colour(0, 0, 0, 1));
    Colour c(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(c.a, 1);
    static_assert(sizeof(Colour) == 4 * sizeof(float));
    const float* raw = &c.r;
    EXPECT_EQ(raw[1], 0.2f);
    EXPECT_EQ(raw[2], 0.3f);
}

TEST(Matrix, Constructors) {
    Matrix zero;
    for (auto& row : zero.m)
        for (float e : row) EXPECT_EQ(e, 0);

    Matrix d(2);
    EXPECT_EQ(d, Matrix(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1));
    EXPECT_EQ(Matrix(0).m[3][3], 1);

    Matrix rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(rows.m[0][1], 2);   // m12
    EXPECT_EQ(rows.m[1][0], 5);   // m21
    EXPECT_EQ(rows.m[3][2], 15);  // m43
    EXPECT_EQ(rows.position(), Vector(13, 14, 15));
}

TEST(Matrix, ProductAppliesTheLeftFactorFirst) {
    Matrix a = sample(), b = Rz(0.3f);
    b.translate(5, -1, 2);
    Vector p(0.5f, -2, 3);
    EXPECT_TRUE(nearlyEqual(p * (a * b), (p * a) * b, 1e-4f));
    EXPECT_FALSE(nearlyEqual(a * b, b * a));

    Matrix c = a;
    c *= b;
    EXPECT_EQ(c, a * b);

    // One element by hand: row 1 of a times column 1 of the sample's transpose.
    Matrix t = a * a.transpose();
    EXPECT_EQ(t.m[0][0], 1 * 1 + 2 * 2 + 3 * 3 + 0 * 0);
    EXPECT_EQ(t.m[0][1], 1 * 4 + 2 * 5 + 3 * 6);
}

TEST(Matrix, TransposeAndRotationBlock) {
    Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.transpose(), Matrix(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    EXPECT_EQ(m.rotation(), Matrix(1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 0, 0, 0, 1));
}

TEST(Matrix, TranslateMovesAlongTheParentAxes) {
    Matrix m(1);
    m.rotatez(pi / 2);
    m.translate(1, 0, 0);
    EXPECT_TRUE(nearlyEqual(m.position(), Vector(1, 0, 0)));
    m.translate(0, 2, -3);
    EXPECT_TRUE(nearlyEqual(m.position(), Vector(1, 2, -3)));
    EXPECT_TRUE(nearlyEqual(m.rotation(), Rz(pi / 2)));
}

TEST(Matrix, TurnsAndScalesKeepTheTranslation) {
    struct Case {
        const char* name;
        void (*apply)(Matrix&);
        Matrix block;  // expected 3 x 3 block, starting from the identity
    };
    const Case cases[] = {
        {"rotatex", [](Matrix& m) { m.rotatex(0.7f); }, Rx(0.7f)},
        {"rotatey", [](Matrix& m) { m.rotatey(0.7f); }, Ry(0.7f)},
        {"rotatez", [](Matrix& m) { m.rotatez(0.7f); }, Rz(0.7f)},
        {"rotate axis", [](Matrix& m) { m.rotate(Vector(0, 0, 3), 0.7f); }, Rz(0.7f)},
        {"rotate matrix", [](Matrix& m) { m.rotate(Rx(-0.4f)); }, Rx(-0.4f)},
        {"scale", [](Matrix& m) { m.scale(2, 3, 4); }, scaling(2, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m(1);
        m.translate(5, 6, 7);
        c.apply(m);
        EXPECT_EQ(m.position(), Vector(5, 6, 7));
        EXPECT_TRUE(nearlyEqual(m.rotation(), c.block));
        EXPECT_EQ(m.m[0][3], 0);
        EXPECT_EQ(m.m[3][3], 1);
    }
}

TEST(Matrix, ScaleMultipliesTheColumns) {
    Matrix m = sample();
    m.scale(2, 3, 4);
    EXPECT_EQ(m, Matrix(2, 6, 12, 0, 8, 15, 24, 0, 14, 24, 40, 0, 11, 12, 13, 1));
    EXPECT_EQ(scaling(2, 3, 4), Matrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
}

TEST(Matrix, RotationSignConventions) {
    // rotatex turns +y toward +z, rotatez turns +x toward +y, rotatey turns +x toward +z.
    EXPECT_TRUE(nearlyEqual(Vector(0, 1, 0) * Rx(pi / 2), Vector(0, 0, 1)));
    EXPECT_TRUE(nearlyEqual(Vector(1, 0, 0) * Rz(pi / 2), Vector(0, 1, 0)));
    Matrix y(1);
    y.rotatey(pi / 2);
    EXPECT_TRUE(nearlyEqual(Vector(1, 0, 0) * y, Vector(0, 0, 1)));
    // The general axis rotation about +y goes the other way.
    EXPECT_TRUE(nearlyEqual(Vector(1, 0, 0) * rotation(Vector(0, 1, 0), pi / 2), Vector(0, 0, -1)));
}

TEST(Matrix, AxisRotationMatchesTheElementaryOnes) {
    for (float t : {-2.5f, 0.0f, 0.3f, pi / 2, 3.0f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(nearlyEqual(rotation(Vector(1, 0, 0), t), Rx(t)));
        EXPECT_TRUE(nearlyEqual(rotation(Vector(0, 1, 0), t), Ry(-t)));
        EXPECT_TRUE(nearlyEqual(rotation(Vector(0, 0, 1), t), Rz(t)));
        // The axis length does not matter, only its direction.
        EXPECT_TRUE(nearlyEqual(rotation(Vector(1, 2, -2), t), rotation(Vector(5, 10, -10), t)));
    }
}

TEST(Matrix, AxisRotationTurnsAboutTheAxis) {
    Vector axis(1, 1, 1);
    Matrix r = rotation(axis, 2 * pi / 3);
    // The axis is fixed; a third of a turn about (1, 1, 1) cycles the basis vectors.
    EXPECT_TRUE(nearlyEqual(axis * r, axis));
    EXPECT_TRUE(nearlyEqual(Vector(1, 0, 0) * r, Vector(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual(Vector(0, 1, 0) * r, Vector(0, 0, 1)));
    // Orthonormal: the transpose is the inverse.
    EXPECT_TRUE(nearlyEqual(r * r.transpose(), Matrix(1)));
}

TEST(Matrix, ViewPutsTheEyeAtTheOriginLookingDownZ) {
    Vector eye(3, 4, -5), at(-1, 2, 6), up(0, 1, 0);
    Matrix v = view(eye, at, up);
    EXPECT_TRUE(nearlyEqual(eye * v, Vector(0, 0, 0), 1e-4f));
    EXPECT_TRUE(nearlyEqual(at * v, Vector(0, 0, length(at - eye)), 1e-4f));
    // A point above the eye stays above it in view space; one to the right stays right.
    EXPECT_GT(((eye + up) * v).y, 0);
    EXPECT_GT(((eye + cross(up, at - eye)) * v).x, 0);

    // Looking along +z from (0, 0, -10): no turn, just the offset.
    Matrix plain = view(Vector(0, 0, -10), Vector(0, 0, 0), up);
    EXPECT_TRUE(nearlyEqual(plain, Matrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1)));
}

TEST(Matrix, ProjectionMapsNearToZeroAndFarToOne) {
    float fov = 0.9f, aspect = 4.0f / 3.0f, n = 1, f = 2000;
    Matrix p = projection(fov, aspect, n, f);
    float h = 1 / std::tan(0.45f), q = 2000.0f / 1999.0f;
    EXPECT_TRUE(nearlyEqual(p, Matrix(h / aspect, 0, 0, 0, 0, h, 0, 0, 0, 0, q, 1, 0, 0, -q, 0)));

    // Depth after the divide by w (= z for this matrix).
    auto depth = [&](float z) { return (z * p.m[2][2] + p.m[3][2]) / z; };
    EXPECT_NEAR(depth(n), 0, 1e-6);
    EXPECT_NEAR(depth(f), 1, 1e-6);
    EXPECT_GT(depth(500), depth(100));
}
