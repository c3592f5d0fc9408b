#pragma once
// Which pixels an object may cover: its bounding sphere seen under a picture's view and projection
// becomes a rectangle that holds every pixel the object draws, with a little room to spare. A frame
// after placement changes alone redraws the union of the rectangles of what moved, came or went,
// before and now, and leaves the rest of the picture as it was.
#include "math/Matrix.h"
#include "math/Vector.h"
#include "platform/Graphics.h"

class iContext;

// The camera and projection a picture is drawn under, and its size in pixels.
struct ScreenView {
    Vector position, heading, up;
    float nearClip = 0, farClip = 0, fieldOfView = 0, aspect = 0;
    int width = 0, height = 0;

    // The camera vectors and NEAR_CLIP, FAR_CLIP, FIELD_OF_VIEW and ASPECT of the context.
    static ScreenView fromContext(const iContext& context, int width, int height);
    bool operator==(const ScreenView&) const = default;
};

using platform::PixelRect;

bool isEmpty(const PixelRect& r);
// Whether two rectangles share a pixel.
bool meets(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both (an empty one adds nothing).
PixelRect unite(const PixelRect& a, const PixelRect& b);

class DamageRegion {
public:
    // Pixels added on every side: rounding, and the driver's own arithmetic of the same transforms.
    static constexpr int MARGIN = 2;

    explicit DamageRegion(const ScreenView& view);
    // The same with the view's world-to-camera matrix made already (the frame's, FrameView).
    DamageRegion(const ScreenView& view, const Matrix& toCamera);
    // The pixels a sphere may cover, cut to the screen: the whole screen when it reaches the near
    // plane (or has no radius: nothing bounds it), nothing when it lies behind the camera or beyond
    // the far plane.
    PixelRect cover(Vector centre, float radius) const;
    // The pixels a box from `low` to `high` in an object's own axes covers once `world` places it:
    // the rectangle around its eight corners, a tighter fit than its sphere. The whole screen when a
    // corner reaches the near plane, nothing when the box lies beyond the far plane.
    PixelRect cover(const Matrix& world, Vector low, Vector high) const;
    PixelRect screen() const { return {0, 0, width, height}; }
    // Redrawing a part pays while it is at most half the screen; beyond that the whole picture is
    // drawn, with less to work out.
    bool worthLimiting(const PixelRect& area) const;

private:
    // The rectangle between two slopes across (x / z) and two up, with the margin, cut to the screen.
    PixelRect pixels(float xLow, float xHigh, float yLow, float yHigh) const;

    Matrix toCamera;
    float xScale, yScale, nearClip, farClip;
    int width, height;
};
