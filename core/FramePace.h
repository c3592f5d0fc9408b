#pragma once
// How long after one frame the next is due: never sooner than 5 ms, and no more often than the display
// refreshes (60 times a second where it does not say). Gaps are whole milliseconds with the fractions
// carried over, so a 60 Hz display gets 16, 17, 17, ... ms: exactly 60 frames a second, and none later
// than the next refresh when presenting waits for it.
#include <cstdint>

class FramePace {
public:
    static constexpr std::uint32_t minimum = 5;
    static constexpr int assumedRefresh = 60;

    // The gap from the frame just run to the next, on a display refreshing `hertz` times a second
    // (0 or less: it does not say).
    std::uint32_t next(int hertz);

private:
    // Thousandths of a refresh period owed from earlier gaps.
    std::uint32_t carried = 0;
};
