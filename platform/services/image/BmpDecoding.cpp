#include <climits>
#include <cstring>

#include "platform/services/image/ImageDecoders.h"

// Bitmaps are the one format left to stb_image; its PNG and JPEG decoders are not built in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace platform {

namespace {

std::uint32_t little(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Uncompressed rows, each padded to four bytes, must all lie inside the file: a shorter file would
// otherwise decode as zeros.
bool rowsFit(const std::uint8_t* b, std::size_t size) {
    if (size < 26) return false;
    std::uint64_t offset = little(b + 10, 4), header = little(b + 14, 4);
    std::uint64_t w, h, bits, compression = 0;
    if (header == 12) {  // the old core header: 16-bit sides
        w = little(b + 18, 2);
        h = little(b + 20, 2);
        bits = little(b + 24, 2);
    } else {
        if (size < 34) return false;
        auto sw = static_cast<std::int32_t>(little(b + 18, 4)), sh = static_cast<std::int32_t>(little(b + 22, 4));
        w = sw < 0 ? 0 : static_cast<std::uint64_t>(sw);
        h = sh < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(sh)) : static_cast<std::uint64_t>(sh);
        bits = little(b + 28, 2);
        compression = little(b + 30, 4);
    }
    // Run-length data has no fixed size; the decoder refuses it anyway.
    if (compression == 1 || compression == 2) return true;
    std::uint64_t row = (w * bits + 31) / 32 * 4;
    return offset + row * h <= size;
}

}  // namespace

bool decodeBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image) {
    if (!bytes || size < 26 || size > static_cast<std::size_t>(INT_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return false;
    // The decoder's header reading gives a top-down bitmap's height as it is stored, negative.
    if (h < 0 && h != INT_MIN) h = -h;
    if (w <= 0 || h <= 0 || !sidesFit(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h), maxSide) ||
        !rowsFit(bytes, size))
        return false;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) return false;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace platform
