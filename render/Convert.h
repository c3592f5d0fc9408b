#pragma once
// The system's math records as the graphics layer takes them (same layout, same convention).
#include "platform/Graphics.h"
#include "math/Colour.h"
#include "math/Matrix.h"

inline platform::Float3 toFloat3(const Vector& v) { return {v.x, v.y, v.z}; }
inline platform::Float4 toFloat4(const Colour& c) { return {c.r, c.g, c.b, c.a}; }
inline Colour toColour(const platform::Float4& c) { return {c.r, c.g, c.b, c.a}; }

inline platform::Matrix4 toMatrix4(const Matrix& m) {
    platform::Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[i][j];
    return r;
}
