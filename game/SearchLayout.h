#pragma once
// How the search lays the board out. Cells sit in rows of 16 with a border of guard cells, so the
// eight neighbours of any cell are plain index offsets. Each of the four lines through a cell is also
// kept as a bit mask per stone value: the cell at position p of its line is bit p + MARGIN, so a run, a
// line length or a window reaching past either end of the line reads zero bits (no stone).
#include <array>
#include <bit>
#include <cstdint>

#include "game/Rules.h"

namespace searchLayout {

constexpr int STRIDE = BOARD_SIZE + 1;  // one guard column serves both edges
constexpr int SIZE = (BOARD_SIZE + 2) * STRIDE + 1;
constexpr int MARGIN = 4;
constexpr int LINE_COUNT = 2 * BOARD_SIZE - 1;  // diagonals; rows and columns use 15 of them

constexpr int at(int row, int col) { return (row + 1) * STRIDE + col + 1; }

// The second step of each line of LINE_STEPS as an index offset; the first is its negative. One step
// from a cell of the board lands on the board or on a guard cell, never on another row's cell.
constexpr int LINE_OFFSETS[4] = {STRIDE, 1, STRIDE + 1, STRIDE - 1};

// Where a cell lies on each of its four lines (vertical, horizontal, main and anti-diagonal, as in
// LINE_STEPS). Positions grow in the direction of each line's second counter.
struct Geometry {
    std::uint8_t line[4];
    std::uint8_t shift[4];  // position + MARGIN: the cell's bit in its line's mask
};

constexpr std::array<Geometry, SIZE> makeGeometry() {
    std::array<Geometry, SIZE> table{};
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            Geometry& g = table[at(row, col)];
            const int lines[4] = {col, row, col - row + BOARD_SIZE - 1, row + col};
            const int positions[4] = {row, col, row, row};
            for (int k = 0; k < 4; ++k) {
                g.line[k] = static_cast<std::uint8_t>(lines[k]);
                g.shift[k] = static_cast<std::uint8_t>(positions[k] + MARGIN);
            }
        }
    return table;
}
inline constexpr std::array<Geometry, SIZE> GEOMETRY = makeGeometry();

// Stones of the mask's value right before and right after the cell at bit shift.
inline int runBefore(std::uint32_t mask, int shift) { return std::countl_one(mask << (32 - shift)); }
inline int runAfter(std::uint32_t mask, int shift) { return std::countr_one(mask >> (shift + 1)); }

// Line length through the cell at bit shift, counting at most three stones on either side: enough to
// tell lengths 1 to 4 apart. A table over the six neighbouring bits (before in bits 0..2, nearest in
// bit 2; after in bits 3..5, nearest in bit 3).
constexpr std::array<std::uint8_t, 64> makeNearLength() {
    std::array<std::uint8_t, 64> table{};
    for (int w = 0; w < 64; ++w) {
        int n = 1;
        for (int bit = 2; bit >= 0 && (w >> bit & 1); --bit) ++n;
        for (int bit = 3; bit <= 5 && (w >> bit & 1); ++bit) ++n;
        table[w] = static_cast<std::uint8_t>(n);
    }
    return table;
}
inline constexpr std::array<std::uint8_t, 64> NEAR_LENGTH = makeNearLength();

inline int nearLength(std::uint32_t mask, int shift) {
    return NEAR_LENGTH[((mask >> (shift - 3)) & 7) | ((mask >> (shift + 1)) & 7) << 3];
}

}  // namespace searchLayout
