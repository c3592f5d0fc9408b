#pragma once
// Image files made byte by byte, so a test (or the fuzzer's seed maker) can state exactly what a header
// claims and how much of the pixel data follows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/image/GraphicsImage.h"

namespace testsupport {

inline void putLittle(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// An uncompressed BMP with a 40-byte header claiming width x height at `bits` per pixel (1, 4, 8, 24 or
// 32; a grey palette below 24). `pixelBytes` of pixel data follow (-1: exactly what the rows need),
// a diagonal pattern of values.
inline std::vector<std::uint8_t> bmpFile(int width, int height, int bits, long long pixelBytes = -1) {
    const int paletteEntries = bits <= 8 ? 1 << bits : 0;
    const std::uint32_t offset = 14 + 40 + 4 * paletteEntries;
    const long long row = (static_cast<long long>(width) * bits + 31) / 32 * 4;
    const long long rows = height < 0 ? -static_cast<long long>(height) : height;
    if (pixelBytes < 0) pixelBytes = row * rows;
    std::vector<std::uint8_t> out(offset + static_cast<std::size_t>(pixelBytes), 0);
    out[0] = 'B';
    out[1] = 'M';
    putLittle(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    putLittle(out, 10, offset, 4);
    putLittle(out, 14, 40, 4);
    putLittle(out, 18, static_cast<std::uint32_t>(width), 4);
    putLittle(out, 22, static_cast<std::uint32_t>(height), 4);
    putLittle(out, 26, 1, 2);
    putLittle(out, 28, static_cast<std::uint32_t>(bits), 2);
    putLittle(out, 46, static_cast<std::uint32_t>(paletteEntries), 4);
    for (int i = 0; i < paletteEntries; ++i) {
        auto grey = static_cast<std::uint8_t>(i * 255 / (paletteEntries - 1));
        out[54 + 4 * i] = out[55 + 4 * i] = out[56 + 4 * i] = grey;
    }
    for (long long i = 0; i < pixelBytes; ++i) out[offset + i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    return out;
}

// An RGBA test card: red rising left to right, green top to bottom, blue checkered, opaque.
inline platform::RgbaImage testCard(int width, int height) {
    platform::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = ((x / 4 + y / 4) % 2) ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

}  // namespace testsupport
