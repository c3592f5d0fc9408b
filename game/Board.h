#pragma once
// The authoritative state of a match: the cells, whose stone comes next, the winner and the number of
// stones placed. A plain value type.
#include "game/Rules.h"

struct Board {
    int cells[BOARD_CELLS];
    int current;       // value the next placed stone receives
    int winningValue;  // value of the player whose placement made five, 0 while none has
    int moves;         // successful placements since reset

    Board() { reset(); }

    void reset();
    // Puts current on an empty cell inside the board and records whether that made five. False, with
    // nothing changed, for a cell outside the board or already taken. Does not change current.
    bool place(int row, int col);
    void copyCells(int out[BOARD_CELLS]) const;
    int winner() const { return winningValue; }
    void switchPlayer() { current = -current; }
    bool isFull() const { return moves == BOARD_CELLS; }
};
