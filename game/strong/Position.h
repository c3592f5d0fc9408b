#pragma once
// The strong player's board: stones of colour 1 and 2 (a colour board, game/Cells.h), a 64-bit Zobrist hash (the side to move
// included), and, kept up to date stone by stone, the shape each empty cell would give either colour
// along each of its four lines. Only the lines through a changed cell are read again, so a move costs
// a few dozen table look-ups; the search asks the counts and scores below instead of scanning.
// Boards from 5 x 5 to MAX_SIZE x MAX_SIZE, cells row * size + col; freestyle or exactly five.
#include <array>
#include <cstdint>
#include <vector>

#include "game/Rules.h"
#include "game/strong/Shapes.h"

namespace strong {

using ::NO_CELL;
constexpr int MAX_SIZE = 20;
constexpr int MAX_CELLS = MAX_SIZE * MAX_SIZE;
constexpr int other(int colour) { return 3 - colour; }

class Position {
public:
    explicit Position(int size = BOARD_SIZE, bool exactFive = false);
    // Empty board, colour 1 to move.
    void clear();
    // Another board or rule: an empty board of it.
    void reset(int size, bool exactFive);
    int size() const { return size_; }
    int cells() const { return size_ * size_; }
    bool exactFive() const { return exactFive_; }
    bool inside(int row, int col) const { return row >= 0 && row < size_ && col >= 0 && col < size_; }
    int centre() const { return (size_ / 2) * size_ + size_ / 2; }
    int at(int cell) const { return cells_[cell]; }
    int toMove() const { return toMove_; }
    void setToMove(int colour);
    int stones() const { return stones_; }
    std::uint64_t hash() const { return hash_; }

    // Puts a stone of the side to move on an empty cell and passes the turn; take() undoes the last.
    void play(int cell);
    void take(int cell);
    // Puts a stone of either colour without passing the turn (setting up a position).
    void put(int cell, int colour);
    void remove(int cell);

    Shape shape(int colour, int cell, int line) const { return shapes_[colour - 1][cell][line]; }
    // How many empty cells would give colour five, and how many an unstoppable four (an open four or
    // two fours) without five.
    int fiveCells(int colour) const { return fives_[colour - 1]; }
    int winningCells(int colour) const { return wins_[colour - 1]; }
    // How good a stone of colour on the empty cell would be for it (its shapes, weighted).
    int cellScore(int colour, int cell) const { return scores_[colour - 1][cell]; }
    // Sum of cellScore over the empty cells: the static value of colour's chances.
    int totalScore(int colour) const { return totals_[colour - 1]; }
    // Empty cells within two of a stone.
    bool nearStones(int cell) const { return near_[cell] > 0 && cells_[cell] == 0; }
    // True when colour would make at least a four on the cell in some line.
    bool makesFour(int colour, int cell) const;
    bool makesFive(int colour, int cell) const;
    // True when colour would win on the cell a move later (an open four or two fours), without five.
    bool makesWin(int colour, int cell) const;
    // The empty cells on the lines through cell (within four of it) where colour makes five.
    void fiveCellsAround(int colour, int cell, std::vector<int>& out) const;

private:
    void refreshAround(int cell, int colour, int sign);
    template <int REACH>
    void refreshAround(int cell, int colour, int sign);
    void refresh(int cell);
    void forget(int cell);
    void count(int cell, int sign);
    template <int REACH>
    int readKey(int colour, int cell, int line) const;

    int size_ = BOARD_SIZE;
    bool exactFive_ = false;
    const Shape* lineShapes_ = nullptr;
    std::array<std::uint8_t, MAX_CELLS> rowOf_{}, colOf_{};  // no division on the hot path
    std::array<std::uint8_t, MAX_CELLS> cells_{};
    std::array<std::uint8_t, MAX_CELLS> near_{};
    Shape shapes_[2][MAX_CELLS][4];
    // Each cell's neighbours along each line as lineShape's key, for either colour; kept up to date
    // by adding what a stone changes, so no move reads the board again.
    std::uint16_t lineKeys_[2][MAX_CELLS][4];
    int scores_[2][MAX_CELLS];
    std::uint8_t flags_[2][MAX_CELLS];
    int totals_[2] = {};
    int fives_[2] = {};
    int wins_[2] = {};
    int toMove_ = 1;
    int stones_ = 0;
    std::uint64_t hash_ = 0;
};

}  // namespace strong
