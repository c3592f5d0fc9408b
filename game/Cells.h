#pragma once
// The board's vocabulary: the cells of the 15 x 15 board and the two sides, shared by the match, its
// players, the game records, the brains and the tools.
//
// A cell is one square, numbered row by row from the top left: (row, col) is cell row * 15 + col,
// 0 to 224. Row 0 is the top row of the picture (the field's row 15) and column 0 the left one (the
// field's column a), so cell 112 is the centre, h8. NO_CELL (-1) stands where there is none: no move
// yet, an answer off the board.
//
// A side is who places a stone: FIRST opens the game, SECOND answers; ~side is the other one. Its
// value (0, 1) indexes what is kept per side; its number (1, 2) is the player's number that the texts
// show. A board holds, at each cell, 0 when it is empty and one value for each side's stones, in one
// of two encodings, each converted below where it meets the other:
//   signed  +1 the first side's stone, -1 the second's: the design's board (Board, Rules, Match);
//   colour   1 the first side's stone,  2 the second's: the arena's boards and a brain's board lines.
// Movers see a third, their own side's view (game/brain/Mover.h), made from a colour board.

constexpr int BOARD_SIZE = 15;
constexpr int BOARD_CELLS = BOARD_SIZE * BOARD_SIZE;

using Cell = int;
inline constexpr Cell NO_CELL = -1;

constexpr bool onBoard(int row, int col) {
    return row >= 0 && row < BOARD_SIZE && col >= 0 && col < BOARD_SIZE;
}
constexpr Cell cellOf(int row, int col) { return row * BOARD_SIZE + col; }
constexpr int rowOf(Cell cell) { return cell / BOARD_SIZE; }
constexpr int colOf(Cell cell) { return cell % BOARD_SIZE; }

enum class Side { FIRST = 0, SECOND = 1 };

constexpr Side operator~(Side side) { return side == Side::FIRST ? Side::SECOND : Side::FIRST; }
constexpr int indexOf(Side side) { return static_cast<int>(side); }
// 1 for the first side, 2 for the second: the player's number, and the side's colour.
constexpr int numberOf(Side side) { return indexOf(side) + 1; }
constexpr Side sideOfNumber(int number) { return number == 1 ? Side::FIRST : Side::SECOND; }
// The side whose move it is after `moves` stones, the first side having opened.
constexpr Side sideAfter(int moves) { return moves % 2 == 0 ? Side::FIRST : Side::SECOND; }

// Cell values of the two encodings.
constexpr int signedStone(Side side) { return side == Side::FIRST ? +1 : -1; }
constexpr int colourStone(Side side) { return numberOf(side); }
constexpr Side sideOfSigned(int stone) { return stone > 0 ? Side::FIRST : Side::SECOND; }
constexpr int colourOfSigned(int value) { return value > 0 ? 1 : value < 0 ? 2 : 0; }
