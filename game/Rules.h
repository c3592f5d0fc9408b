#pragma once
// The board every game piece shares: 225 signed cells, row-major, (row, col) at row * 15 + col.
// 0 is empty, +1 the first player's stone, -1 the second's. The free rule functions below read such an
// array and never change it.

constexpr int BOARD_SIZE = 15;
constexpr int BOARD_CELLS = BOARD_SIZE * BOARD_SIZE;

constexpr bool onBoard(int row, int col) {
    return row >= 0 && row < BOARD_SIZE && col >= 0 && col < BOARD_SIZE;
}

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

// The value of (row, col) when one of its four lines holds five or more of it; 0 otherwise or when
// the cell is empty.
int winnerAt(const int cells[], int row, int col);
// The value of the first stone (row-major) that lies in a line of five or more; 0 if none.
int findWinner(const int cells[]);
// True when no cell is empty.
bool isBoardFull(const int cells[]);
