#pragma once
// What one stone would make along one line: the shape of the line through a cell if a stone of the
// given colour were put there, read from the cells on each side. Freestyle: five or more wins, and
// four cells on each side decide the shape. Exactly five (the standard rule): six or more does not
// win, so a fifth cell on each side is read too.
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

// How many cells on each side of the cell a rule reads.
constexpr int reach(bool exactFive) { return exactFive ? 5 : 4; }

// The neighbours along a line, nearest last on the near side: offsets -reach..-1 then +1..+reach,
// each 0 (empty), 1 (own stone) or 2 (opponent's stone or off the board), as sum of neighbour[i] * 3^i.
Shape lineShape(int key, bool exactFive);
// The whole table lineShape reads, for looking up without asking the rule each time.
const Shape* lineShapes(bool exactFive);

}  // namespace strong
