/*
 * Answers questions about runs, wins and a full board from the cells passed in, keeping nothing
 * between calls. Everything about lines rests on countRun, which walks away from a cell while its
 * value repeats; lineLength joins two opposite walks, and the winner checks test that sum.
 */
#include "game/Rules.h"

int countRun(const int cells[], int row, int col, Step step) {
    const int value = cells[row * BOARD_SIZE + col];
    int n = 0;
    // The bounds test comes first, so a step past the edge ends the run before any cell is read.
    for (int r = row + step.row, c = col + step.col; onBoard(r, c) && cells[r * BOARD_SIZE + c] == value;
         r += step.row, c += step.col)
        ++n;
    return n;
}

int countUp(const int cells[], int row, int col) { return countRun(cells, row, col, {-1, 0}); }
int countDown(const int cells[], int row, int col) { return countRun(cells, row, col, {+1, 0}); }
int countLeft(const int cells[], int row, int col) { return countRun(cells, row, col, {0, -1}); }
int countRight(const int cells[], int row, int col) { return countRun(cells, row, col, {0, +1}); }
int countUpLeft(const int cells[], int row, int col) { return countRun(cells, row, col, {-1, -1}); }
int countDownRight(const int cells[], int row, int col) { return countRun(cells, row, col, {+1, +1}); }
int countUpRight(const int cells[], int row, int col) { return countRun(cells, row, col, {-1, +1}); }
int countDownLeft(const int cells[], int row, int col) { return countRun(cells, row, col, {+1, -1}); }

int lineLength(const int cells[], int row, int col, int line) {
    // Two equal stones on one side and two on the other give 2 + 2 + 1 = 5, a win.
    return countRun(cells, row, col, LINE_STEPS[line][0]) + countRun(cells, row, col, LINE_STEPS[line][1])
           + 1;
}

int winnerAt(const int cells[], int row, int col) {
    const int value = cells[row * BOARD_SIZE + col];
    // An empty cell could only yield 0 anyway; leaving here saves measuring lines of zeros.
    if (value == 0) return 0;
    for (int line = 0; line < 4; ++line)
        if (lineLength(cells, row, col, line) > 4) return value;
    return 0;
}

int findWinner(const int cells[]) {
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            if (int w = winnerAt(cells, row, col)) return w;
    return 0;
}

bool isBoardFull(const int cells[]) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (cells[i] == 0) return false;
    return true;
}
