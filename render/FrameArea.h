#pragma once
// How much of the picture a frame redraws, settled as the frame begins. The display knows whether the
// last picture is kept and whether only placements changed since; the scene knows where its objects
// were drawn and are now. The engine hands the scene to the display with the frame's view; the display
// asks it.
#include "platform/Graphics.h"

struct FrameView;

class FrameAreaSource {
public:
    virtual ~FrameAreaSource() = default;
    // A frame is starting under `view`. `mayLimit`: the last picture is kept and nothing but
    // placements changed since it. True, with `area` set, when the frame redraws only that area; false
    // for the whole picture. Either way the source notes where everything is drawn from now on.
    virtual bool frameArea(const FrameView& view, bool mayLimit, platform::PixelRect& area) = 0;
};

// Every drawn frame draws the whole picture (a program may ask for that; benchmarks compare both).
void setWholePictures(bool whole);
bool wholePictures();
