#include "core/FramePace.h"

std::uint32_t FramePace::next(int hertz) {
    const auto rate = static_cast<std::uint32_t>(hertz > 0 ? hertz : assumedRefresh);
    // A rate that changed (the window moved to another display) may leave more carried than it has.
    std::uint32_t owed = 1000 + carried % rate;
    std::uint32_t gap = owed / rate;
    carried = owed % rate;
    if (gap < minimum) {
        carried = 0;
        return minimum;
    }
    return gap;
}
