#pragma once
// Image files written whole or not at all: encoded in memory, then written, flushed and closed with
// every step checked, so a full disk or an unwritable path is reported instead of leaving a torn file.
#include <string>

#include "platform/services/image/GraphicsImage.h"

namespace platform {

// Writes the image as an opaque PNG (alpha dropped) at a path of this machine, whatever its name.
// "" when written, else why not (the system's reason, e.g. "No space left on device").
std::string writePngFile(const char* path, const RgbaImage& image);

// By the name's ending, as saveImageFile: PNG with alpha (.png), JPEG (.jpg), else a 24-bit BMP; the
// path the system's way (resources\textures\x.bmp). "" when written, else why not.
std::string writeImageFile(const char* path, const RgbaImage& image);

}  // namespace platform
