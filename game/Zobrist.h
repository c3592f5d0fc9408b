#pragma once
// Zobrist keys: one random value per cell and state, indexed [row][col][state] with state 0 for an
// empty cell, 1 for a +1 stone and 2 for a -1 stone. A position's hash is the XOR of the keys of all its
// cells, so placing a stone changes it by two keys.
#include "game/Rules.h"

constexpr int KEY_STATES = 3;
using KeyTable = int[BOARD_SIZE][BOARD_SIZE][KEY_STATES];

constexpr int keyIndex(int value) { return value == 0 ? 0 : value > 0 ? 1 : 2; }

// The hash after a stone of value is put on the empty (row, col).
constexpr int hashWithStone(int hash, const KeyTable& keys, int row, int col, int value) {
    return hash ^ keys[row][col][0] ^ keys[row][col][keyIndex(value)];
}

// Fills the table from the game's generator, row by row, the three states of a cell in order.
void fillKeys(KeyTable& keys);
// The XOR over all 225 cells of the key of their state.
int hashCells(const int cells[], const KeyTable& keys);
