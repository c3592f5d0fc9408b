#include "game/Rules.h"

int countRun(const int cells[], int row, int col, Step step) {
    const int value = cells[cellOf(row, col)];
    int n = 0;
    for (int r = row + step.row, c = col + step.col; onBoard(r, c) && cells[cellOf(r, c)] == value;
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

LineRun runThrough(const int cells[], int row, int col, int line) {
    const Step back = LINE_STEPS[line][0];
    LineRun run;
    run.line = line;
    run.before = countRun(cells, row, col, back);
    run.firstRow = row + run.before * back.row;
    run.firstCol = col + run.before * back.col;
    run.length = run.before + 1 + countRun(cells, row, col, LINE_STEPS[line][1]);
    return run;
}

LineRun fiveThrough(const int cells[], int row, int col) {
    if (cells[cellOf(row, col)] == 0) return {};
    constexpr int ORDER[4] = {1, 0, 2, 3};  // horizontal, vertical, the diagonals
    for (int line : ORDER) {
        const LineRun run = runThrough(cells, row, col, line);
        if (run.length >= 5) return run;
    }
    return {};
}

int winnerAt(const int cells[], int row, int col) {
    return fiveThrough(cells, row, col).length > 0 ? cells[cellOf(row, col)] : 0;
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
