#include "platform/services/image/ImageHeader.h"

#include <cstring>

namespace platform {

namespace {

std::uint32_t big(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}
std::uint32_t little(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

bool bmpSides(const std::uint8_t* b, std::size_t size, std::uint64_t& w, std::uint64_t& h) {
    if (size < 26) return false;
    if (little(b + 14, 4) == 12) {  // the old core header: 16-bit sides
        w = little(b + 18, 2);
        h = little(b + 20, 2);
        return true;
    }
    const auto sw = static_cast<std::int32_t>(little(b + 18, 4)), sh = static_cast<std::int32_t>(little(b + 22, 4));
    // A top-down bitmap gives its height negative.
    w = sw < 0 ? 0 : static_cast<std::uint64_t>(sw);
    h = sh < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(sh)) : static_cast<std::uint64_t>(sh);
    return true;
}

bool pngSides(const std::uint8_t* b, std::size_t size, std::uint64_t& w, std::uint64_t& h) {
    if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    w = big(b + 16, 4);
    h = big(b + 20, 4);
    return true;
}

// Segment by segment to the first frame header (any SOFn but the table markers C4, C8 and CC).
bool jpegSides(const std::uint8_t* b, std::size_t size, std::uint64_t& w, std::uint64_t& h) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF) return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length of their own
            at += 2;
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            h = big(b + at + 5, 2);
            w = big(b + at + 7, 2);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or data before any frame
        at += 2 + big(b + at + 2, 2);
    }
    return false;
}

}  // namespace

bool imageSides(const std::uint8_t* b, std::size_t size, std::uint64_t& width, std::uint64_t& height) {
    if (!b || size < 4) return false;
    if (b[0] == 'B' && b[1] == 'M') return bmpSides(b, size, width, height);
    if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1A\n", 8) == 0) return pngSides(b, size, width, height);
    if (b[0] == 0xFF && b[1] == 0xD8) return jpegSides(b, size, width, height);
    return false;
}

}  // namespace platform
