#pragma once
// Image files as textures take them: decoded to RGBA8 (BMP, PNG, JPEG), colour key applied, scaled.
#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows top first, red first
};

// Reads the file; width or height 0 keeps the file's own. Pixels whose colour word equals the key
// (alpha included; key 0: no key) become transparent black before scaling, so edges fade with them.
// False when the file cannot be read or decoded, or a size is negative.
bool loadImageFile(const char* path, int width, int height, ColourWord colourKey, RgbaImage& image);

// Writes the image as PNG when the name ends in .png, else as a 24-bit BMP (alpha dropped).
bool saveImageFile(const char* path, const RgbaImage& image);

// Writes the image as an opaque PNG (alpha dropped) at a path of this machine, whatever its name.
bool savePngFile(const char* path, const RgbaImage& image);

// Windows-style relative paths (resources\textures\x.bmp) as the file system takes them, read from
// wherever resources/ was found.
std::vector<char> systemPath(const char* path);

}  // namespace platform
