#include <png.h>

#include "platform/services/image/ImageDecoders.h"

namespace platform {

namespace {

std::uint32_t big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Deflate cannot shrink data by more than about 1032 to 1, so the rows of the image cannot be larger than
// that many times the file: a small file claiming huge sides is refused before its pixels are allocated.
bool rowsFit(const std::uint8_t* b, std::size_t size) {
    if (size < 33) return false;
    const std::uint64_t w = big32(b + 16), h = big32(b + 20), depth = b[24];
    std::uint64_t samples;
    switch (b[25]) {
        case 0: case 3: samples = 1; break;
        case 2: samples = 3; break;
        case 4: samples = 2; break;
        case 6: samples = 4; break;
        default: return false;
    }
    return h * ((w * samples * depth + 7) / 8) <= 1032 * static_cast<std::uint64_t>(size);
}

}  // namespace

bool decodePng(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image) {
    if (!bytes || !rowsFit(bytes, size)) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, size)) return false;
    if (!sidesFit(png.width, png.height, maxSide)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // Frees what the reading holds, on success and on failure alike.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        image.pixels.clear();
        return false;
    }
    return true;
}

}  // namespace platform
