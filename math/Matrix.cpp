/*
 * Builds and combines row-vector transforms for placing objects and for the camera. The member
 * turns and scale() all pass through rotate(const Matrix&), which sets the translation aside
 * during the product, while translate() uses the plain product. The free functions return new
 * matrices, to be chained in the order they act: world, then view, then projection.
 */
#include "math/Matrix.h"

#include <cmath>

float dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(const Vector& a) { return std::sqrt(dot(a, a)); }

Vector normal(const Vector& a) {
    float l = length(a);
    // Avoids dividing by zero; callers that need a unit vector must not pass a zero one.
    if (l == 0) return a;
    return {a.x / l, a.y / l, a.z / l};
}

Vector Vector::operator*(const Matrix& M) const {
    const auto& m = M.m;
    return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0],
            x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
            x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]};
}

Matrix::Matrix(float d) {
    m[0][0] = m[1][1] = m[2][2] = d;
    m[3][3] = 1;
}

Matrix::Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
               float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : m{{m11, m12, m13, m14}, {m21, m22, m23, m24}, {m31, m32, m33, m34}, {m41, m42, m43, m44}} {}

Matrix Matrix::operator*(const Matrix& b) const {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// The product is complete before it is assigned, so M *= M works.
Matrix& Matrix::operator*=(const Matrix& b) { return *this = *this * b; }

Matrix Matrix::transpose() const {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

Matrix Matrix::rotation() const {
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j];
    r.m[3][3] = 1;
    return r;
}

// With 1 in m44, the offset simply adds to the position: (1, 2, 3) moved by (10, 0, 0) gives (11,
// 2, 3), however the matrix is turned.
void Matrix::translate(float x, float y, float z) {
    Matrix t(1);
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    *this *= t;
}

void Matrix::rotate(const Matrix& r) {
    float x = m[3][0], y = m[3][1], z = m[3][2];
    // Left in place, the position would swing round the parent's origin: a quarter turn about z
    // would take (5, 0, 0) to (0, 5, 0). Any translation in r is discarded as well.
    m[3][0] = m[3][1] = m[3][2] = 0;
    *this *= r;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

// The scaling acts after the present orientation, so it stretches along the parent's axes, not the
// object's own.
void Matrix::scale(float sx, float sy, float sz) { rotate(scaling(sx, sy, sz)); }

void Matrix::rotatex(float t) {
    float c = std::cos(t), s = std::sin(t);
    rotate(Matrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
}

void Matrix::rotatey(float t) {
    float c = std::cos(t), s = std::sin(t);
    rotate(Matrix(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1));
}

void Matrix::rotatez(float t) {
    float c = std::cos(t), s = std::sin(t);
    rotate(Matrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

// The :: is needed because the member rotation(), which takes no arguments, hides the free
// function.
void Matrix::rotate(const Vector& axis, float t) { rotate(::rotation(axis, t)); }

Matrix scaling(float sx, float sy, float sz) {
    Matrix r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    r.m[3][3] = 1;
    return r;
}

// The axis must not be zero, or the result shrinks to cos t on the diagonal. A quarter turn about
// z takes +x to +y.
Matrix rotation(const Vector& axis, float t) {
    Vector n = normal(axis);
    float x = n.x, y = n.y, z = n.z;
    float c = std::cos(t), s = std::sin(t), u = 1 - c;
    return Matrix(u * x * x + c, u * x * y + s * z, u * x * z - s * y, 0,
                  u * x * y - s * z, u * y * y + c, u * y * z + s * x, 0,
                  u * x * z + s * y, u * y * z - s * x, u * z * z + c, 0,
                  0, 0, 0, 1);
}

// Needs eye and at to differ and up not to be parallel to the gaze, or an axis becomes zero. The
// last row brings the eye to the origin: from (0, 0, -10) looking at the origin, the origin lands
// at depth 10.
Matrix view(const Vector& eye, const Vector& at, const Vector& up) {
    Vector zaxis = normal(at - eye);
    Vector xaxis = normal(cross(up, zaxis));
    Vector yaxis = cross(zaxis, xaxis);
    return Matrix(xaxis.x, yaxis.x, zaxis.x, 0,
                  xaxis.y, yaxis.y, zaxis.y, 0,
                  xaxis.z, yaxis.z, zaxis.z, 0,
                  -dot(xaxis, eye), -dot(yaxis, eye), -dot(zaxis, eye), 1);
}

// The third column's 1 copies z into w for the later divide. With near 1 and far 101, q is 1.01: z
// = 1 gives 0, and z = 101 gives 101 / 101 = 1.
Matrix projection(float fov, float aspect, float near, float far) {
    float h = 1 / std::tan(fov / 2);
    float q = far / (far - near);
    return Matrix(h / aspect, 0, 0, 0,
                  0, h, 0, 0,
                  0, 0, q, 1,
                  0, 0, -near * q, 0);
}
