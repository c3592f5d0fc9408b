#pragma once
// Board fixtures shared by the game tests.
#include <array>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "game/Rules.h"
#include "game/Zobrist.h"

using Cells = std::array<int, BOARD_CELLS>;

struct Stone {
    int row, col, value;
};

inline Cells cellsWith(std::initializer_list<Stone> stones) {
    Cells cells{};
    for (const Stone& s : stones) cells[s.row * BOARD_SIZE + s.col] = s.value;
    return cells;
}

inline int& cellAt(Cells& cells, int row, int col) { return cells[row * BOARD_SIZE + col]; }

// A full board without five in a row: pairs of columns alternate, shifted by one on each row.
// 113 cells of +1 and 112 of -1.
inline int tieValue(int row, int col) { return (col / 2 + row) % 2 == 0 ? +1 : -1; }
inline Cells tieBoard() {
    Cells cells{};
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) cellAt(cells, row, col) = tieValue(row, col);
    return cells;
}

// Keys as the players draw them (0..32767) or wide ones (31 bits), where collisions are unlikely.
inline void randomKeys(KeyTable& keys, std::mt19937& rng, bool wide) {
    std::uniform_int_distribution<int> value(0, wide ? 0x7FFFFFFF : 0x7FFF);
    for (auto& row : keys)
        for (auto& cell : row)
            for (int& key : cell) key = value(rng);
}

// A position as a game might reach it: stones alternate (+1 first) and each lands within two cells of
// an earlier one, and no stone completes five. stones >= 2. Returns the position and the last stone of
// each value: first the last +1 stone, then the last -1 stone.
struct Position {
    Cells cells{};
    int lastPlusRow = -1, lastPlusCol = -1;
    int lastMinusRow = -1, lastMinusCol = -1;
};
inline Position randomPosition(std::mt19937& rng, int stones) {
    Position p;
    std::uniform_int_distribution<int> centre(4, 10), near(-2, 2);
    std::vector<std::pair<int, int>> placed;
    int value = +1;
    while (static_cast<int>(placed.size()) < stones) {
        int row, col;
        if (placed.empty()) {
            row = centre(rng);
            col = centre(rng);
        } else {
            auto [r, c] = placed[std::uniform_int_distribution<std::size_t>(0, placed.size() - 1)(rng)];
            row = r + near(rng);
            col = c + near(rng);
        }
        if (!onBoard(row, col) || cellAt(p.cells, row, col) != 0) continue;
        cellAt(p.cells, row, col) = value;
        if (winnerAt(p.cells.data(), row, col) != 0) {
            cellAt(p.cells, row, col) = 0;
            continue;
        }
        placed.emplace_back(row, col);
        (value > 0 ? p.lastPlusRow : p.lastMinusRow) = row;
        (value > 0 ? p.lastPlusCol : p.lastMinusCol) = col;
        value = -value;
    }
    return p;
}
