/*
 * Turns a frame's position or one of its axes into display text. Every function ends in triple(),
 * which makes the components whole numbers before formatting them; axes are scaled by 100 first,
 * so that a component of 0.707 shows as 70 instead of 0.
 */
#include "scene/Formatters.h"

#include <cmath>
#include <limits>

#include "core/Error.h"
#include "scene/iFrame.h"

namespace {
// Truncation toward zero, held inside int (NaN shows as 0) so that a frame flown far away cannot
// make the conversion undefined.
int truncated(float v) {
    // NaN fails both range comparisons below and would otherwise reach the cast.
    if (std::isnan(v)) return 0;
    // The largest int has no exact float value, but 2^31 has, so the upper test uses >= against
    // it. The lower test is strict because -2^31 itself fits in an int.
    constexpr float limit = 2147483648.0f;  // 2^31
    if (v >= limit) return std::numeric_limits<int>::max();
    if (v < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

const wchar_t* triple(wchar_t* buffer, Vector v) {
    formatTriple(buffer, truncated(v.x), truncated(v.y), truncated(v.z));
    return buffer;
}

const wchar_t* axisText(wchar_t* buffer, const iFrame* frame, char axis) {
    return frame ? triple(buffer, 100.0f * frame->orientation(axis)) : buffer;
}
}  // namespace

const wchar_t* positionText(wchar_t* buffer, const iFrame* frame) {
    return frame ? triple(buffer, frame->position()) : buffer;
}

const wchar_t* headingText(wchar_t* buffer, const iFrame* frame) { return axisText(buffer, frame, 'z'); }
const wchar_t* xAxisText(wchar_t* buffer, const iFrame* frame) { return axisText(buffer, frame, 'x'); }
const wchar_t* yAxisText(wchar_t* buffer, const iFrame* frame) { return axisText(buffer, frame, 'y'); }
const wchar_t* zAxisText(wchar_t* buffer, const iFrame* frame) { return axisText(buffer, frame, 'z'); }
