#include "game/NearestCell.h"

bool touchesStone(const int cells[], int size, int row, int col) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row + dr, c = col + dc;
            if (r >= 0 && r < size && c >= 0 && c < size && cells[r * size + c] != 0) return true;
        }
    return false;
}

int nearestTouchingCell(const int cells[], int size) {
    const int centre = size / 2;
    constexpr int APART = 1000;  // any cell that touches a stone comes before any that does not
    int best = -1, bestDistance = 1 << 30;
    for (int cell = 0; cell < size * size; ++cell) {
        if (cells[cell] != 0) continue;
        const int row = cell / size, col = cell % size;
        const int distance = (row - centre) * (row - centre) + (col - centre) * (col - centre) +
                             (touchesStone(cells, size, row, col) ? 0 : APART);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}
