#pragma once
// The sides an image file's header claims (BMP, PNG, JPEG), read from its first bytes alone, so that an
// image too large to decode is refused before the rest of its file is read.
#include <cstddef>
#include <cstdint>

namespace platform {

// How many bytes of a file are enough to find its sides: every header we read lies in them unless a
// JPEG carries more than this of metadata before its frame header.
constexpr std::size_t IMAGE_HEADER_BYTES = 64 * 1024;

// False when the bytes are of no format we read or end before the sides.
bool imageSides(const std::uint8_t* bytes, std::size_t size, std::uint64_t& width, std::uint64_t& height);

}  // namespace platform
