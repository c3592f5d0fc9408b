/*
 * Finds what lies under a point of the client area. The context overload of pickRay() rebuilds the
 * view and projection from published camera values; the matrix overload inverts their product and
 * carries the point back into the world at two depths to form a ray. hitLevel() then finds where
 * such a ray meets a horizontal plane. Each function returns false when there is no usable answer
 * and leaves its output untouched.
 */
#include "scene/Pick.h"

#include <cmath>

#include "core/iContext.h"

namespace {

// The inverse by cofactors; false for a singular matrix.
bool invert(const Matrix& a, Matrix& out) {
    // The matrix is read as 16 floats in row order, so element (i, j) is m[4 * i + j].
    const float* m = &a.m[0][0];
    // Results gather here first, so out keeps its old value when the matrix proves singular.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first row of a. The inverse holds the cofactors transposed, so those of
    // m[0] to m[3] are found in inv[0], inv[4], inv[8] and inv[12].
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The finiteness test also catches overflow and NaN from extreme input, which a comparison
    // with zero would miss.
    if (det == 0 || !std::isfinite(det)) return false;
    for (int i = 0; i < 16; ++i) (&out.m[0][0])[i] = inv[i] / det;
    return true;
}

// The row vector (x, y, z, 1) through m, divided by its w; false when w is zero.
bool throughAndDivide(const Matrix& m, float x, float y, float z, Vector& out) {
    float r[4];
    // The input w is 1, so the fourth row is added unscaled.
    for (int j = 0; j < 4; ++j) r[j] = x * m.m[0][j] + y * m.m[1][j] + z * m.m[2][j] + m.m[3][j];
    if (r[3] == 0 || !std::isfinite(r[3])) return false;
    out = Vector(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
    return true;
}

}  // namespace

bool pickRay(const Matrix& view, const Matrix& projection, int clientWidth, int clientHeight, float x, float y,
             Ray& ray) {
    // A client area without width or height, such as that of a minimised window, would divide by
    // zero below.
    if (clientWidth <= 0 || clientHeight <= 0) return false;
    Matrix back;
    // Row vectors pass through the view first and the projection second, so the inverse of this
    // product leads from the screen straight back to the world.
    if (!invert(view * projection, back)) return false;
    // The viewport stretches -1..1 over the client area, y up.
    const float nx = 2.0f * x / static_cast<float>(clientWidth) - 1.0f;
    // Client y grows downward, hence the flip. In an 800 by 600 area the point (400, 150) gives nx
    // = 0 and ny = 1 - 300 / 600 = 0.5.
    const float ny = 1.0f - 2.0f * y / static_cast<float>(clientHeight);
    Vector nearPoint, farPoint;
    // Depth 0 lies on the near plane and depth 1 on the far plane, so the ray starts at the near
    // plane, not at the eye.
    if (!throughAndDivide(back, nx, ny, 0.0f, nearPoint) || !throughAndDivide(back, nx, ny, 1.0f, farPoint))
        return false;
    Vector along = farPoint - nearPoint;
    // Coinciding points give no direction to normalise.
    if (length(along) == 0) return false;
    ray.origin = nearPoint;
    ray.direction = normal(along);
    return true;
}

bool pickRay(iContext* context, float x, float y, Ray& ray) {
    if (!context) return false;
    Vector p = context->getVector(CAMERA_POSITION);
    // The view function wants a point to look at, so the heading is added to the position.
    Matrix v = view(p, p + context->getVector(CAMERA_HEADING), context->getVector(CAMERA_UP));
    Matrix pr = projection(context->getFloat(FIELD_OF_VIEW), context->getFloat(ASPECT), context->getFloat(NEAR_CLIP),
                           context->getFloat(FAR_CLIP));
    return pickRay(v, pr, context->getInt(CLIENT_WIDTH), context->getInt(CLIENT_HEIGHT), x, y, ray);
}

bool hitLevel(const Ray& ray, float y, Vector& at) {
    // A level ray meets no single point of the plane, so it counts as a miss even when it runs
    // within it.
    if (ray.direction.y == 0) return false;
    // From height 10 with direction y -0.5, level 0 is reached at t = (0 - 10) / -0.5 = 20.
    float t = (y - ray.origin.y) / ray.direction.y;
    // Negative t means the level lies behind the origin; t = 0, an origin already on it, is a hit.
    // The negated comparison rejects NaN as well.
    if (!(t >= 0) || !std::isfinite(t)) return false;
    at = ray.origin + t * ray.direction;
    return true;
}
