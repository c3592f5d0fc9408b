#include "game/Board.h"

#include <algorithm>
#include <iterator>

void Board::reset() {
    std::fill(std::begin(cells), std::end(cells), 0);
    current = +1;
    winningValue = 0;
    moves = 0;
}

bool Board::place(int row, int col) {
    if (!onBoard(row, col) || cells[cellOf(row, col)] != 0) return false;
    cells[cellOf(row, col)] = current;
    winningValue = winnerAt(cells, row, col);
    ++moves;
    return true;
}

void Board::copyCells(int out[BOARD_CELLS]) const { std::copy(std::begin(cells), std::end(cells), out); }
