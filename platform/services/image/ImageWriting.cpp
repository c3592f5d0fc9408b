#include "platform/services/image/ImageWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

using Bytes = std::vector<std::uint8_t>;

void collect(void* context, void* data, int size) {
    auto* bytes = static_cast<const std::uint8_t*>(data);
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
}

bool validImage(const RgbaImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

std::vector<std::uint8_t> withoutAlpha(const RgbaImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        rgb.insert(rgb.end(), &image.pixels[i], &image.pixels[i] + 3);
    return rgb;
}

std::string systemError(int code) { return std::strerror(code); }

// The whole of `bytes` into the file, truncated first; a file of our making that could not be completed
// is removed, so no torn picture is left behind.
std::string writeWhole(const char* path, const Bytes& bytes) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return systemError(errno);
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    std::string failure;
    for (std::size_t done = 0; done < bytes.size() && failure.empty();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = systemError(n < 0 ? errno : ENOSPC);
        else done += static_cast<std::size_t>(n);
    }
    // A file system may take the data and find no room for it only when it is flushed.
    if (failure.empty() && regular && fsync(fd) != 0) failure = systemError(errno);
    if (::close(fd) != 0 && failure.empty()) failure = systemError(errno);
    if (!failure.empty() && regular) ::unlink(path);
    return failure;
}

}  // namespace

std::string writePngFile(const char* path, const RgbaImage& image) {
    if (!path || !*path) return "no file name";
    if (!validImage(image)) return "no picture to write";
    const Bytes rgb = withoutAlpha(image);
    Bytes png;
    if (!stbi_write_png_to_func(collect, &png, image.width, image.height, 3, rgb.data(), image.width * 3))
        return "the picture could not be encoded";
    return writeWhole(path, png);
}

std::string writeImageFile(const char* path, const RgbaImage& image) {
    if (!path || !*path) return "no file name";
    if (!validImage(image)) return "no picture to write";
    const std::vector<char> where = systemPath(path);
    const std::size_t n = std::strlen(path);
    auto endsIn = [&](const char* ending) { return n >= 4 && std::strcmp(path + n - 4, ending) == 0; };
    Bytes encoded;
    int ok;
    if (endsIn(".png")) {
        ok = stbi_write_png_to_func(collect, &encoded, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    } else if (endsIn(".jpg")) {
        ok = stbi_write_jpg_to_func(collect, &encoded, image.width, image.height, 4, image.pixels.data(), 90);
    } else {
        const Bytes rgb = withoutAlpha(image);
        ok = stbi_write_bmp_to_func(collect, &encoded, image.width, image.height, 3, rgb.data());
    }
    if (!ok) return "the picture could not be encoded";
    return writeWhole(where.data(), encoded);
}

bool saveImageFile(const char* path, const RgbaImage& image) { return writeImageFile(path, image).empty(); }

}  // namespace platform
