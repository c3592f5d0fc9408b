#pragma once
// One decoder per image format, each from a file's bytes to RGBA8 at the file's own size. Each refuses,
// before it allocates the pixels, sides longer than maxSide (0: no limit of the device's) or
// MOST_IMAGE_SIDE and a header that claims more pixels than its file's data can hold.
#include <cstddef>
#include <cstdint>

#include "platform/services/image/GraphicsImage.h"

namespace platform {

// By libpng, made for hostile input; false for anything that is not a whole, valid PNG.
bool decodePng(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image);
// By libjpeg(-turbo); a file with corrupt or missing data is refused, not filled in.
bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image);
// Windows bitmaps, uncompressed or run-length coded, whose rows all lie inside the file.
bool decodeBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image);

// Whether sides read from a header are worth decoding: both positive and at most maxSide (0: no limit
// of the device's) and MOST_IMAGE_SIDE.
inline bool sidesFit(std::uint64_t width, std::uint64_t height, int maxSide) {
    if (width == 0 || height == 0) return false;
    const std::uint64_t most = maxSide > 0 && maxSide < MOST_IMAGE_SIDE ? maxSide : MOST_IMAGE_SIDE;
    return width <= most && height <= most;
}

}  // namespace platform
