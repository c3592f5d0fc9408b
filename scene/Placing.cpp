#include "scene/Placing.h"

#include <algorithm>
#include <cmath>

#include "math/Matrix.h"
#include "scene/Frame.h"

namespace {

// The inverse of the 3 x 3 part (the frame's axes, with any scale), or the identity when it has none.
Matrix inverseOrientation(const Matrix& r) {
    const auto& m = r.m;
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1], c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (std::fabs(det) < 1e-12f) return Matrix(1);
    const float k = 1 / det;
    Matrix inv(1);
    inv.m[0][0] = c00 * k;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    inv.m[1][0] = c01 * k;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    inv.m[2][0] = c02 * k;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    return inv;
}

// The orientation of the frame's parent in the world (the identity without one).
Matrix parentOrientation(const iFrame* frame) {
    const auto* own = dynamic_cast<const Frame*>(frame);
    const iFrame* parent = own ? own->parentFrame() : nullptr;
    return parent ? parent->rotation() : Matrix(1);
}

Matrix axes(const Vector& x, const Vector& y, const Vector& z) {
    return Matrix(x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1);
}

}  // namespace

void PlaceAt(iFrame* frame, const Vector& at) {
    if (!frame) return;
    // A translation is taken along the parent's axes.
    const Vector step = (at - frame->position()) * inverseOrientation(parentOrientation(frame));
    frame->translate(step.x, step.y, step.z);
}

bool TurnToFace(iFrame* frame, const Vector& target, const Vector& up) {
    if (!frame) return false;
    const Vector toward = target - frame->position();
    if (length(toward) < 1e-6f) return false;
    const Vector z = normal(toward);
    Vector x = cross(up, z);
    if (length(x) < 1e-6f) x = cross(std::fabs(z.z) < 0.9f ? Vector(0, 0, 1) : Vector(1, 0, 0), z);
    x = normal(x);
    const Vector y = cross(z, x);

    // The turns act after the frame's present local orientation L, about the parent's axes: find the
    // turn Q with L * Q = the wanted local orientation, and take it as turns about x, then y, then z.
    const Matrix parent = parentOrientation(frame), parentInverse = inverseOrientation(parent);
    const Matrix present = frame->rotation();
    const float scale = length(Vector(present.m[0][0], present.m[0][1], present.m[0][2]));
    const Matrix wanted = axes(scale * x, scale * y, scale * z);
    const Matrix q = parent * inverseOrientation(present) * wanted * parentInverse;

    // q = Rx(a) * Ry(b) * Rz(c) for the row-vector turns of Matrix.
    const float sb = std::clamp(q.m[0][2], -1.0f, 1.0f);
    const float b = std::asin(sb);
    float a, c;
    if (std::fabs(sb) < 0.99999f) {
        a = std::atan2(q.m[1][2], q.m[2][2]);
        c = std::atan2(q.m[0][1], q.m[0][0]);
    } else {
        a = std::atan2(-q.m[2][1], q.m[1][1]);
        c = 0;
    }
    frame->rotatex(a);
    frame->rotatey(b);
    frame->rotatez(c);
    return true;
}
