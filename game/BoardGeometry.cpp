#include "game/BoardGeometry.h"

#include <cmath>

#include "game/Rules.h"

Vector squareCentre(int row, int col) {
    return {BOARD_FIRST_X + col * BOARD_SQUARE, BOARD_LEVEL, BOARD_FIRST_Z - row * BOARD_SQUARE};
}

bool squareAt(float x, float z, int& row, int& col) {
    col = static_cast<int>(std::floor((x - BOARD_FIRST_X + BOARD_SQUARE / 2) / BOARD_SQUARE));
    row = static_cast<int>(std::floor((BOARD_FIRST_Z + BOARD_SQUARE / 2 - z) / BOARD_SQUARE));
    return onBoard(row, col);
}
