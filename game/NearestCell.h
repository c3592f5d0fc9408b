#pragma once
// Where a player goes when its own rules find nothing: an empty cell next to a stone, nearest the
// centre (the first such in row-major order); the centre on an empty board; -1 on a full one.
// cells holds size x size cells, row by row.
#include "game/Rules.h"

int nearestTouchingCell(const int cells[], int size = BOARD_SIZE);
// Whether a stone lies on (row, col) or on one of the eight cells around it.
bool touchesStone(const int cells[], int size, int row, int col);
