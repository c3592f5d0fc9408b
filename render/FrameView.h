#pragma once
// One frame's camera view, built once from the context as a drawn frame begins and handed to what
// draws it: the display's view transform, the scene's damage area and its frustum all read this one
// value instead of each turning the context's camera into matrices of its own.
#include "math/Matrix.h"
#include "render/DamageRegion.h"

class iContext;

struct FrameView {
    // The camera vectors, the projection's attributes and the picture's size in pixels.
    ScreenView screen;
    // World to camera: the device's view transform.
    Matrix camera;

    // The camera vectors and NEAR_CLIP, FAR_CLIP, FIELD_OF_VIEW and ASPECT of the context, for a
    // picture of `width` x `height` pixels.
    static FrameView fromContext(const iContext& context, int width, int height);
};
