#pragma once
// Where the match's board lies in its scene: the squares on the plane y = BOARD_LEVEL, BOARD_SQUARE
// apart, (row, col) centred at x = col * 20 - 200, z = 140 - row * 20. Seen from the camera above,
// row 0 is at the top of the picture and column 0 at the left; the grid's lines run between squares.
#include "math/Vector.h"

inline constexpr float BOARD_LEVEL = -53.0f;
inline constexpr float BOARD_SQUARE = 20.0f, BOARD_FIRST_X = -200.0f, BOARD_FIRST_Z = 140.0f;

// The centre of square (row, col) on the board's plane.
Vector squareCentre(int row, int col);
// The square that the point (x, z) of the board's plane lies in; false when it lies off the board.
bool squareAt(float x, float z, int& row, int& col);
