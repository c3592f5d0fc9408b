#pragma once
/// @file
/// A 4 x 4 transform for row vectors: p' = p * M, translation in the fourth row,
/// and in A * B the transform A acts first.
#include "math/Vector.h"
#pragma GCC visibility push(default)

/// A 4 x 4 transform for row vectors (p' = p * M); a plain value, copied freely. Angles are radians.
struct Matrix {
    /// The elements.
    float m[4][4] = {};  // m[i][j] is element m(i+1)(j+1): row i, column j

    /// The zero matrix.
    Matrix() = default;
    /// m11 = m22 = m33 = d and m44 = 1 whatever d is; Matrix(1) is the identity.
    explicit Matrix(float d);
    /// The matrix of the sixteen elements given row by row.
    Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
           float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);

    /// The product: this transform first, then `b`.
    Matrix operator*(const Matrix& b) const;
    /// Multiplies by `b` on the right (`b` acts after this transform).
    Matrix& operator*=(const Matrix& b);
    /// Exact element-wise equality.
    bool operator==(const Matrix&) const = default;

    /// The transpose.
    Matrix transpose() const;
    /// The orientation (with any scale) without the translation.
    Matrix rotation() const;
    /// The translation row.
    Vector position() const { return {m[3][0], m[3][1], m[3][2]}; }

    /// M = M * T: the offset is taken along the parent's axes.
    void translate(float x, float y, float z);
    /// The rest turn or scale about the matrix's own origin, keeping its translation.
    void scale(float sx, float sy, float sz);
    /// Turns by `t` radians about the x axis, keeping the translation.
    void rotatex(float t);
    /// Turns by `t` radians about the y axis, keeping the translation.
    void rotatey(float t);
    /// Turns by `t` radians about the z axis, keeping the translation.
    void rotatez(float t);
    /// Turns by `t` radians about `axis` (normalised first), keeping the translation.
    void rotate(const Vector& axis, float t);
    /// Applies the orientation `r` after the present one, keeping the translation.
    void rotate(const Matrix& r);
};

/// A scaling by sx, sy, sz along the axes.
Matrix scaling(float sx, float sy, float sz);
/// A turn by `t` radians about `axis` (normalised first).
Matrix rotation(const Vector& axis, float t);
/// The view transform of an eye at `eye` looking at `at` with `up` as the up direction.
Matrix view(const Vector& eye, const Vector& at, const Vector& up);
/// Full vertical field of view in radians; depth maps to 0 at near and 1 at far.
Matrix projection(float fov, float aspect, float near, float far);

#pragma GCC visibility pop
