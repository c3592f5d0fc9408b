#pragma once
// How many entries a hash table of the given size holds: a power of two, so that a key's low bits
// pick its slot, and at least one.
#include <algorithm>
#include <cstddef>

namespace strong {

inline std::size_t tableEntries(int megabytes, std::size_t entrySize) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, megabytes)) * 1024 * 1024 / entrySize;
    std::size_t entries = 1;
    while (entries * 2 <= wanted) entries *= 2;
    return entries;
}

}  // namespace strong
