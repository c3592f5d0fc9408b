#include "game/Evaluate.h"

namespace {

// Adds the lines through (row, col) to its owner's score; blocker is the other player's value.
void scoreLines(const int cells[], int row, int col, bool opponentsLine, int blocker, int& owner, int& other) {
    using namespace evaluation;
    if (!onBoard(row, col)) return;
    for (int line = 0; line < 4; ++line) {
        int runs[2];
        for (int k = 0; k < 2; ++k) runs[k] = countRun(cells, row, col, LINE_STEPS[line][k]);
        const int n = runs[0] + runs[1] + 1;
        owner += lengthBonus(n, line, opponentsLine);
        if (n < BLOCKABLE_LENGTH) continue;
        for (int k = 0; k < 2; ++k) {
            const Step step = LINE_STEPS[line][k];
            const int r = row + (runs[k] + 1) * step.row, c = col + (runs[k] + 1) * step.col;
            if (onBoard(r, c) && cells[cellOf(r, c)] == blocker) {
                owner -= BLOCKED_END_LOSS;
                other += BLOCKED_END_GAIN;
            }
        }
    }
}

}  // namespace

int evaluate(const int cells[], int side, int aRow, int aCol, int bRow, int bCol) {
    int own = evaluation::START, opp = evaluation::START;
    // A's lines belong to the opponent, so side is the blocker here and own takes the gain.
    scoreLines(cells, aRow, aCol, true, side, opp, own);
    scoreLines(cells, bRow, bCol, false, -side, own, opp);
    return own - opp;
}
