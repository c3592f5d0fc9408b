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

// The longest side decoded, whatever the device could hold: 8192 x 8192 pixels are 256 MiB as RGBA,
// and a file of a few hundred KB can claim more than a machine has.
constexpr int MOST_IMAGE_SIDE = 8192;
// The largest file read: more than any image within the sides above needs (16-bit RGBA PNG, stored).
constexpr std::int64_t MOST_IMAGE_FILE_BYTES = 528ll << 20;

// Reads the file (a regular file only); width or height 0 keeps the file's own, a larger one than maxSide
// is cut to it. Pixels whose colour word equals the key (alpha included; key 0: no key) become
// transparent black before scaling, so edges fade with them. False when the file cannot be read or
// decoded (BMP, PNG or JPEG), a size is negative, or the header claims more than the file can hold or a
// side longer than maxSide or MOST_IMAGE_SIDE (maxSide 0: no limit but that one). The header is read
// first: an image refused for its sides costs the reading of its first bytes alone.
bool loadImageFile(const char* path, int width, int height, ColourWord colourKey, int maxSide, RgbaImage& image);
// Whether the file's header claims a side longer than MOST_IMAGE_SIDE, so that loadImageFile refuses
// it for its size: what a failed load is reported as.
bool imageFileTooLarge(const char* path);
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
