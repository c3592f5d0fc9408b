#include "platform/services/image/GraphicsImage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/services/image/ImageDecoders.h"
#include "platform/services/image/ImageHeader.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace platform {

std::vector<char> systemPath(const char* path) {
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    native = locateResource(std::move(native));
    return std::vector<char>(native.c_str(), native.c_str() + native.size() + 1);
}

namespace {

bool decodeAnyFormat(const std::uint8_t* b, std::size_t size, int maxSide, RgbaImage& image) {
    if (!b || size < 4) return false;
    if (b[0] == 'B' && b[1] == 'M') return decodeBmp(b, size, maxSide, image);
    if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1A\n", 8) == 0) return decodePng(b, size, maxSide, image);
    if (b[0] == 0xFF && b[1] == 0xD8) return decodeJpeg(b, size, maxSide, image);
    return false;
}

}  // namespace

bool decodeImage(const std::uint8_t* bytes, std::size_t size, int width, int height, ColourWord key, int maxSide,
                 RgbaImage& image) {
    if (width < 0 || height < 0) return false;
    RgbaImage decoded;
    if (!decodeAnyFormat(bytes, size, maxSide, decoded)) return false;
    const int w = decoded.width, h = decoded.height;
    std::uint8_t* data = decoded.pixels.data();
    if (key != 0) {
        for (std::size_t i = 0; i < decoded.pixels.size(); i += 4) {
            std::uint8_t* p = data + i;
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
    if (image.width == w && image.height == h) {
        image.pixels = std::move(decoded.pixels);
        return true;
    }
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    return stbir_resize_uint8(data, w, h, 0, image.pixels.data(), image.width, image.height, 0, 4) != 0;
}

bool loadImageFile(const char* path, int width, int height, ColourWord key, int maxSide, RgbaImage& image) {
    if (!path) return false;
    std::unique_ptr<File> file = openRegularFile(systemPath(path).data());
    if (!file) return false;
    // Larger than a decoder takes: refused before anything is read.
    const std::int64_t size = file->size();
    if (size <= 0 || size > MOST_IMAGE_FILE_BYTES) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::int64_t>(size, IMAGE_HEADER_BYTES)));
    if (file->read(bytes.data(), bytes.size()) != bytes.size()) return false;
    // Sides the decoder would refuse: the rest is not read.
    std::uint64_t w = 0, h = 0;
    if (imageSides(bytes.data(), bytes.size(), w, h) && !sidesFit(w, h, maxSide)) return false;
    const std::size_t head = bytes.size();
    bytes.resize(static_cast<std::size_t>(size));
    const bool read = file->read(bytes.data() + head, bytes.size() - head) == bytes.size() - head;
    return read && decodeImage(bytes.data(), bytes.size(), width, height, key, maxSide, image);
}

bool imageFileTooLarge(const char* path) {
    if (!path) return false;
    std::unique_ptr<File> file = openRegularFile(systemPath(path).data());
    if (!file) return false;
    // Asked after a failure only: the whole file, as a JPEG's metadata may come before its sides.
    const std::int64_t size = file->size();
    if (size <= 0 || size > MOST_IMAGE_FILE_BYTES) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    bytes.resize(file->read(bytes.data(), bytes.size()));
    std::uint64_t w = 0, h = 0;
    return imageSides(bytes.data(), bytes.size(), w, h) && (w > MOST_IMAGE_SIDE || h > MOST_IMAGE_SIDE);
}

}  // namespace platform
