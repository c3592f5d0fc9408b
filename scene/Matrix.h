#pragma once
// A 4 x 4 transform for row vectors: p' = p * M, translation in the fourth row,
// and in A * B the transform A acts first.
#include "scene/Vector.h"

struct Matrix {
    float m[4][4] = {};  // m[i][j] is element m(i+1)(j+1): row i, column j

    Matrix() = default;
    // m11 = m22 = m33 = d and m44 = 1 whatever d is; Matrix(1) is the identity.
    explicit Matrix(float d);
    Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
           float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);

    Matrix operator*(const Matrix& b) const;
    Matrix& operator*=(const Matrix& b);
    bool operator==(const Matrix&) const = default;

    Matrix transpose() const;
    // The orientation (with any scale) without the translation.
    Matrix rotation() const;
    Vector position() const { return {m[3][0], m[3][1], m[3][2]}; }

    // M = M * T: the offset is taken along the parent's axes.
    void translate(float x, float y, float z);
    // The rest turn or scale about the matrix's own origin, keeping its translation.
    void scale(float sx, float sy, float sz);
    void rotatex(float t);
    void rotatey(float t);
    void rotatez(float t);
    void rotate(const Vector& axis, float t);
    void rotate(const Matrix& r);
};

Matrix scaling(float sx, float sy, float sz);
Matrix rotation(const Vector& axis, float t);
Matrix view(const Vector& eye, const Vector& at, const Vector& up);
// Full vertical field of view in radians; depth maps to 0 at near and 1 at far.
Matrix projection(float fov, float aspect, float near, float far);
