#include "game/NearestCell.h"

int nearestTouchingCell(const int cells[BOARD_CELLS]) {
    constexpr int CENTRE = BOARD_SIZE / 2;
    constexpr int APART = 1000;  // any cell that touches a stone comes before any that does not
    int best = -1, bestDistance = 1 << 30;
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        if (cells[cell] != 0) continue;
        const int row = cell / BOARD_SIZE, col = cell % BOARD_SIZE;
        bool touches = false;
        for (int dr = -1; dr <= 1 && !touches; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (onBoard(row + dr, col + dc) && cells[(row + dr) * BOARD_SIZE + col + dc] != 0) touches = true;
        const int distance = (row - CENTRE) * (row - CENTRE) + (col - CENTRE) * (col - CENTRE) + (touches ? 0 : APART);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}
