#pragma once
// The coordinates around the match's board, as the field writes a move ("h8"): one flat block under
// the grid whose top shows resources/textures/boardLabels.png (made by tools/make-board-labels), the
// image's clear parts see-through. The numbers below place the labels; the image is drawn from them.
#include "game/BoardGeometry.h"

class iObject;

// The rectangle the image covers on the board's plane (x left to right, z near to far).
inline constexpr float BOARD_LABELS_LEFT = -240.0f, BOARD_LABELS_RIGHT = 120.0f;
inline constexpr float BOARD_LABELS_NEAR = -180.0f, BOARD_LABELS_FAR = 180.0f;
// Where the letters sit (z, over the top row; the same below the bottom one) and the numbers (x, left of
// the board only: the heads-up panel stands over its right edge).
inline constexpr float BOARD_LABELS_COLUMNS_AT = 160.0f;
inline constexpr float BOARD_LABELS_ROWS_AT = -222.0f;

// The labels' block, registered with the scene (which owns it).
iObject* createBoardLabels();
