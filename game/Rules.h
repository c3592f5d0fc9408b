#pragma once
// The rules on a board of 225 cells (game/Cells.h): 0 empty, one value for each side's stones. The
// design's boards are signed (+1 the first player's, -1 the second's); the functions below only
// compare a cell with its neighbours, so they read a colour board (1, 2) the same way. They never
// change the array.
#include "game/Cells.h"

// Run counters: from the neighbour of (row, col) in one direction, how many consecutive cells hold the
// value of (row, col) itself (0 included). The cell itself is not counted; the result is 0..14.
int countUp(const int cells[], int row, int col);
int countDown(const int cells[], int row, int col);
int countLeft(const int cells[], int row, int col);
int countRight(const int cells[], int row, int col);
int countUpLeft(const int cells[], int row, int col);
int countDownRight(const int cells[], int row, int col);
int countUpRight(const int cells[], int row, int col);
int countDownLeft(const int cells[], int row, int col);

// The four lines through a cell, always in this order: vertical, horizontal, main diagonal,
// anti-diagonal; each as the steps (row, col) of its two counters, which point away from each other.
struct Step {
    int row, col;
};
inline constexpr Step LINE_STEPS[4][2] = {
    {{-1, 0}, {+1, 0}},    // countUp, countDown
    {{0, -1}, {0, +1}},    // countLeft, countRight
    {{-1, -1}, {+1, +1}},  // countUpLeft, countDownRight
    {{-1, +1}, {+1, -1}},  // countUpRight, countDownLeft
};

// The counter along any step.
int countRun(const int cells[], int row, int col, Step step);

// Stones in the line through (row, col): both runs plus the cell itself.
int lineLength(const int cells[], int row, int col, int line);

// A run of one value along a line through a cell: from (firstRow, firstCol), the end that the line's
// first step reaches, `length` cells along its second step; the cell itself is `before` cells after
// the first one.
struct LineRun {
    int line = 0;  // into LINE_STEPS
    int firstRow = 0, firstCol = 0;
    int length = 0;
    int before = 0;
};
LineRun runThrough(const int cells[], int row, int col, int line);

// The five through (row, col): the run of its value, five or longer, along the first of its lines
// that holds one, tried horizontal, vertical, main diagonal, anti-diagonal. Length 0 when no line
// holds five or the cell is empty.
LineRun fiveThrough(const int cells[], int row, int col);

// The value of (row, col) when one of its four lines holds five or more of it; 0 otherwise or when
// the cell is empty.
int winnerAt(const int cells[], int row, int col);
// The value of the first stone (row-major) that lies in a line of five or more; 0 if none.
int findWinner(const int cells[]);
// True when no cell is empty.
bool isBoardFull(const int cells[]);
