#pragma once
// Image files as textures take them: decoded to RGBA8 (BMP, PNG, JPEG), colour key applied, scaled.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows top first, red first
};

// Reads the file (a regular file only); width or height 0 keeps the file's own, a larger one than maxSide
// is cut to it. Pixels whose colour word equals the key (alpha included; key 0: no key) become
// transparent black before scaling, so edges fade with them. False when the file cannot be read or
// decoded (BMP, PNG or JPEG), a size is negative, or the header claims more than the file can hold or a
// side longer than maxSide (maxSide 0: no limit).
bool loadImageFile(const char* path, int width, int height, ColourWord colourKey, int maxSide, RgbaImage& image);
// The same for a file's bytes already in memory.
bool decodeImage(const std::uint8_t* bytes, std::size_t size, int width, int height, ColourWord colourKey,
                 int maxSide, RgbaImage& image);
// Writes the image as PNG when the name ends in .png, JPEG for .jpg, else as a 24-bit BMP (alpha dropped
// but for PNG); writeImageFile (ImageWriting.h) says why when it fails.
bool saveImageFile(const char* path, const RgbaImage& image);

// Windows-style relative paths (resources\textures\x.bmp) as the file system takes them, read from
// wherever resources/ was found.
std::vector<char> systemPath(const char* path);

}  // namespace platform
