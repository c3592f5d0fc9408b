#include "render/FrameArea.h"

namespace {
bool whole = false;
}  // namespace

void setWholePictures(bool w) { whole = w; }
bool wholePictures() { return whole; }
