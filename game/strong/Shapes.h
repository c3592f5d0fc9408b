#pragma once
// What one stone would make along one line: the shape of the line through a cell if a stone of the
// given colour were put there, read from the four cells on each side. Freestyle: five or more wins.
#include <cstdint>

namespace strong {

enum Shape : std::uint8_t {
    NONE,
    TWO,         // one more stone makes a three
    OPEN_TWO,    // one more stone makes an open three
    THREE,       // one more stone makes a four
    OPEN_THREE,  // one more stone makes an open four
    FOUR,        // exactly one cell completes five
    OPEN_FOUR,   // two or more cells complete five: cannot be stopped
    FIVE,
};

// The eight neighbours along a line, nearest last on the near side: offsets -4..-1 then +1..+4, each
// 0 (empty), 1 (own stone) or 2 (opponent's stone or off the board).
constexpr int LINE_KEYS = 6561;  // 3^8

// The shape for a key built as sum of neighbour[i] * 3^i.
Shape lineShape(int key);

}  // namespace strong
