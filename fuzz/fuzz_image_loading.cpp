// What a texture file goes through, from its bytes: the header checks (the decoders' and the one that
// reads a file's sides before the file is read whole), decoding, the colour key and scaling. Each input is decoded as an object's texture (its own size, no key, on a device that takes
// sides up to 4096) and as the HUD's background (a requested size, black keyed out, on a device whose
// largest side of 48 the request may pass).
#include <cstddef>
#include <cstdint>

#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::RgbaImage image;
    if (platform::decodeImage(data, size, 0, 0, 0, 4096, image)) {
        // A decoded image is whole: its pixels are exactly its sides.
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            __builtin_trap();
        // The sides its header gives, read alone to refuse a file before reading it whole, are the
        // decoder's own.
        std::uint64_t width = 0, height = 0;
        if (platform::imageSides(data, size, width, height) &&
            (width != static_cast<std::uint64_t>(image.width) || height != static_cast<std::uint64_t>(image.height)))
            __builtin_trap();
    }
    // The requested size follows from the input, so the fuzzer can steer it, past the device's side too.
    constexpr int maxSide = 48;
    const int width = 1 + static_cast<int>(size % 67), height = 1 + static_cast<int>((size / 7) % 41);
    if (platform::decodeImage(data, size, width, height, platform::colourWord(255, 0, 0, 0), maxSide, image)) {
        if (image.width != (width < maxSide ? width : maxSide) || image.height != height) __builtin_trap();
    }
    return 0;
}
