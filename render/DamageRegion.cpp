#include "render/DamageRegion.h"

#include <algorithm>
#include <cmath>

#include "core/iContext.h"

ScreenView ScreenView::fromContext(const iContext& c, int width, int height) {
    return {c.getVector(CAMERA_POSITION), c.getVector(CAMERA_HEADING), c.getVector(CAMERA_UP),
            c.getFloat(NEAR_CLIP),       c.getFloat(FAR_CLIP),         c.getFloat(FIELD_OF_VIEW),
            c.getFloat(ASPECT),          width,                        height};
}

bool isEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool meets(const PixelRect& a, const PixelRect& b) {
    return !isEmpty(a) && !isEmpty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (isEmpty(a)) return isEmpty(b) ? PixelRect{} : b;
    if (isEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The same view and projection the display sets on the device.
DamageRegion::DamageRegion(const ScreenView& v) : DamageRegion(v, view(v.position, v.position + v.heading, v.up)) {}

DamageRegion::DamageRegion(const ScreenView& v, const Matrix& camera)
    : toCamera(camera),
      nearClip(v.nearClip),
      farClip(v.farClip),
      width(v.width),
      height(v.height) {
    const Matrix p = projection(v.fieldOfView, v.aspect, v.nearClip, v.farClip);
    xScale = p.m[0][0];
    yScale = p.m[1][1];
}

PixelRect DamageRegion::cover(Vector centre, float r) const {
    if (!(r > 0)) return screen();
    const Vector c = centre * toCamera;
    if (c.z + r < nearClip || c.z - r > farClip) return {};
    if (c.z - r <= nearClip) return screen();
    // The slopes of the two tangents from the eye to the sphere, across and up: with the sphere wholly
    // in front of the eye both denominators are positive.
    const float z = c.z;
    auto slopes = [&](float a, float& low, float& high) {
        const float t = std::sqrt(a * a + z * z - r * r);
        low = (a * t - r * z) / (z * t + a * r);
        high = (a * t + r * z) / (z * t - a * r);
    };
    float xLow, xHigh, yLow, yHigh;
    slopes(c.x, xLow, xHigh);
    slopes(c.y, yLow, yHigh);
    return pixels(xLow, xHigh, yLow, yHigh);
}

PixelRect DamageRegion::cover(const Matrix& world, Vector low, Vector high) const {
    const Matrix toEye = world * toCamera;
    Vector corners[8];
    int behind = 0, beyond = 0;
    for (int i = 0; i < 8; ++i) {
        corners[i] = Vector(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z) * toEye;
        behind += corners[i].z < nearClip;
        beyond += corners[i].z > farClip;
    }
    if (behind == 8 || beyond == 8) return {};
    float xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
    for (const Vector& c : corners) {
        // A corner reaching the near plane (or not a number) leaves the picture unbounded.
        if (!(c.z > nearClip)) return screen();
        xLow = std::min(xLow, c.x / c.z), xHigh = std::max(xHigh, c.x / c.z);
        yLow = std::min(yLow, c.y / c.z), yHigh = std::max(yHigh, c.y / c.z);
    }
    // Wholly in front of the eye, the box's picture is the hull of its corners' pictures.
    return pixels(xLow, xHigh, yLow, yHigh);
}

PixelRect DamageRegion::pixels(float xLow, float xHigh, float yLow, float yHigh) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = (xLow * xScale + 1) * 0.5f * w, right = (xHigh * xScale + 1) * 0.5f * w;
    const float top = (1 - yHigh * yScale) * 0.5f * h, bottom = (1 - yLow * yScale) * 0.5f * h;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return screen();
    // Cut to the screen before turning to integers, so a far-off object cannot overflow them.
    const float m = MARGIN;
    auto cut = [](float x, float limit) { return static_cast<int>(std::clamp(x, 0.0f, limit)); };
    const PixelRect area{cut(std::floor(left) - m, w), cut(std::floor(top) - m, h), cut(std::ceil(right) + m, w),
                         cut(std::ceil(bottom) + m, h)};
    return isEmpty(area) ? PixelRect{} : area;
}

bool DamageRegion::worthLimiting(const PixelRect& area) const {
    if (isEmpty(area)) return true;
    const long long covered = static_cast<long long>(area.right - area.left) * (area.bottom - area.top);
    return covered * 2 <= static_cast<long long>(width) * height;
}
