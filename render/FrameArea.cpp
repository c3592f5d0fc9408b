/*
 * Keeps the frame-area source, borrowed and null until one is set, and the whole-picture switch.
 */
#include "render/FrameArea.h"

namespace {
FrameAreaSource* source = nullptr;
bool whole = false;
}  // namespace

void setFrameAreaSource(FrameAreaSource* s) { source = s; }
FrameAreaSource* frameAreaSource() { return source; }

void setWholePictures(bool w) { whole = w; }
bool wholePictures() { return whole; }
