#include "platform/GraphicsImage.h"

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

bool loadImageFile(const char* path, int width, int height, ColourWord key, RgbaImage& image) {
    if (!path || width < 0 || height < 0) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(systemPath(path).data(), &w, &h, &channels, 4);
    if (!data) return false;

    if (key != 0) {
        for (int i = 0; i < w * h; ++i) {
            stbi_uc* p = data + 4 * i;
            if (colourWord(p[3], p[0], p[1], p[2]) == key) std::memset(p, 0, 4);
        }
    }

    image.width = width ? width : w;
    image.height = height ? height : h;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    bool ok = true;
    if (image.width == w && image.height == h)
        std::memcpy(image.pixels.data(), data, image.pixels.size());
    else
        ok = stbir_resize_uint8(data, w, h, 0, image.pixels.data(), image.width, image.height, 0, 4) != 0;
    stbi_image_free(data);
    return ok;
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
    std::vector<std::uint8_t> rgb = withoutAlpha(image);
    return stbi_write_bmp(p.data(), image.width, image.height, 3, rgb.data()) != 0;
}

bool savePngFile(const char* path, const RgbaImage& image) {
    if (!path || !validImage(image)) return false;
    std::vector<std::uint8_t> rgb = withoutAlpha(image);
    return stbi_write_png(path, image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace platform
