#include "platform/GraphicsImage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

std::vector<char> systemPath(const char* path) {
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    native = locateResource(std::move(native));
    return std::vector<char>(native.c_str(), native.c_str() + native.size() + 1);
}

namespace {

std::uint32_t little(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
std::uint32_t big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Uncompressed rows, each padded to four bytes, must all lie inside the file: a shorter file would
// otherwise decode as zeros.
bool bmpFits(const std::uint8_t* b, std::size_t size) {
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

// Every chunk lies inside the file (the decoder allocates what a chunk's length claims before reading
// it), and the file reaches its end chunk.
bool pngChunksFit(const std::uint8_t* b, std::size_t size) {
    for (std::size_t i = 8; i + 12 <= size;) {
        const std::uint64_t next = i + 12 + static_cast<std::uint64_t>(big32(b + i));
        if (next > size) return false;
        if (std::memcmp(b + i + 4, "IEND", 4) == 0) return true;
        i = static_cast<std::size_t>(next);
    }
    return false;
}

// Deflate cannot shrink data by more than about 1032 to 1, so the rows of the image cannot be larger than
// that many times the file.
bool pngFits(const std::uint8_t* b, std::size_t size, std::uint64_t w, std::uint64_t h) {
    if (size < 33) return false;
    std::uint64_t depth = b[24], samples;
    switch (b[25]) {
        case 0: case 3: samples = 1; break;
        case 2: samples = 3; break;
        case 4: samples = 2; break;
        case 6: samples = 4; break;
        default: return false;
    }
    std::uint64_t rows = h * ((w * samples * depth + 7) / 8);
    return rows <= 1032 * static_cast<std::uint64_t>(size) && pngChunksFit(b, size);
}

std::uint32_t big16(const std::uint8_t* p) { return std::uint32_t(p[0]) << 8 | p[1]; }

// Each Huffman table of a JPEG holds at most 256 codes; the decoder trusts the counts and would write
// past its tables. Walks every marker segment, skipping the coded data after each scan header.
bool jpegTablesFit(const std::uint8_t* b, std::size_t size) {
    std::size_t i = 0;
    while (i < size && b[i] == 0xFF) ++i;
    ++i;  // the start-of-image marker
    while (i + 1 < size) {
        if (b[i] != 0xFF) {  // coded data: on to the next marker
            ++i;
            continue;
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xD9) return true;
        if (marker == 0x00 || marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += marker == 0xFF ? 1 : 2;  // stuffed byte, fill, or a marker without a segment
            continue;
        }
        if (i + 4 > size) return true;  // the decoder stops there by itself
        const std::size_t length = big16(b + i + 2), end = std::min(size, i + 2 + length);
        if (length < 2) return false;
        // The decoder reads whole tables while the segment claims more, past the file's end as zeros.
        if (marker == 0xC4)
            for (std::size_t t = i + 4; t < i + 2 + length && t < size;) {
                std::size_t codes = 0;
                for (std::size_t k = t + 1; k <= t + 16 && k < size; ++k) codes += b[k];
                if (codes > 256) return false;
                t += 17 + codes;
            }
        i = end;
    }
    return true;
}

// Every 8 x 8 block of the fullest component costs at least one bit, so a file of n bytes holds at most
// 512 n pixels; and a whole file ends with its end-of-image marker somewhere.
bool jpegFits(const std::uint8_t* b, std::size_t size, std::uint64_t w, std::uint64_t h) {
    if (w * h > 512 * static_cast<std::uint64_t>(size)) return false;
    for (std::size_t i = size - 1; i > 2; --i)
        if (b[i - 1] == 0xFF && b[i] == 0xD9) return true;
    return false;
}

}  // namespace

bool imageHeaderFits(const std::uint8_t* bytes, std::size_t size, int maxSide) {
    if (!bytes || size < 4 || size > static_cast<std::size_t>(INT_MAX)) return false;
    // The decoder takes fill bytes before the start-of-image marker too.
    std::size_t fill = 0;
    while (fill < size && bytes[fill] == 0xFF) ++fill;
    const bool jpeg = fill > 0 && fill < size && bytes[fill] == 0xD8;
    // Even reading the header decodes a JPEG's tables.
    if (jpeg && !jpegTablesFit(bytes, size)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) return false;
    // The decoder's header reading gives a top-down BMP's height as it is stored, negative.
    if (h < 0 && h != INT_MIN) h = -h;
    if (w <= 0 || h <= 0) return false;
    if (maxSide > 0 && (w > maxSide || h > maxSide)) return false;
    if (bytes[0] == 'B' && bytes[1] == 'M') return bmpFits(bytes, size);
    if (bytes[0] == 0x89 && bytes[1] == 'P') return pngFits(bytes, size, big32(bytes + 16), big32(bytes + 20));
    if (jpeg) return jpegFits(bytes, size, w, h);
    return false;
}

bool decodeImage(const std::uint8_t* bytes, std::size_t size, int width, int height, ColourWord key, int maxSide,
                 RgbaImage& image) {
    if (width < 0 || height < 0 || !imageHeaderFits(bytes, size, maxSide)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) return false;

    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (key != 0) {
        for (std::size_t i = 0; i < count; ++i) {
            stbi_uc* p = data + 4 * i;
            if (colourWord(p[3], p[0], p[1], p[2]) == key) std::memset(p, 0, 4);
        }
    }

    // A size the device cannot hold is cut to the largest it can.
    if (maxSide > 0) {
        width = std::min(width, maxSide);
        height = std::min(height, maxSide);
    }
    image.width = width ? width : w;
    image.height = height ? height : h;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    bool ok = true;
    if (image.width == w && image.height == h)
        std::memcpy(image.pixels.data(), data, image.pixels.size());
    else
        ok = stbir_resize_uint8(data, w, h, 0, image.pixels.data(), image.width, image.height, 0, 4) != 0;
    stbi_image_free(data);
    return ok;
}

bool loadImageFile(const char* path, int width, int height, ColourWord key, int maxSide, RgbaImage& image) {
    if (!path) return false;
    std::FILE* file = std::fopen(systemPath(path).data(), "rb");
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    bool read = std::fseek(file, 0, SEEK_END) == 0;
    long size = read ? std::ftell(file) : -1;
    // Larger than the decoder takes: refused before anything is read.
    read = size > 0 && size <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return read && decodeImage(bytes.data(), bytes.size(), width, height, key, maxSide, image);
}

namespace {

bool validImage(const RgbaImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

std::vector<std::uint8_t> withoutAlpha(const RgbaImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (size_t i = 0; i < image.pixels.size(); i += 4) rgb.insert(rgb.end(), &image.pixels[i], &image.pixels[i] + 3);
    return rgb;
}

}  // namespace

bool saveImageFile(const char* path, const RgbaImage& image) {
    if (!path || !validImage(image)) return false;
    std::vector<char> p = systemPath(path);
    size_t n = std::strlen(path);
    if (n >= 4 && std::strcmp(path + n - 4, ".png") == 0)
        return stbi_write_png(p.data(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
    if (n >= 4 && std::strcmp(path + n - 4, ".jpg") == 0)
        return stbi_write_jpg(p.data(), image.width, image.height, 4, image.pixels.data(), 90) != 0;
    std::vector<std::uint8_t> rgb = withoutAlpha(image);
    return stbi_write_bmp(p.data(), image.width, image.height, 3, rgb.data()) != 0;
}

bool savePngFile(const char* path, const RgbaImage& image) {
    if (!path || !validImage(image)) return false;
    std::vector<std::uint8_t> rgb = withoutAlpha(image);
    return stbi_write_png(path, image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace platform
