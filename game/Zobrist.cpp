#include "game/Zobrist.h"

#include "game/Random.h"

void fillKeys(KeyTable& keys) {
    for (auto& row : keys)
        for (auto& cell : row)
            for (int& key : cell) key = nextRandom();
}

int hashCells(const int cells[], const KeyTable& keys) {
    int hash = 0;
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            hash ^= keys[row][col][keyIndex(cells[cellOf(row, col)])];
    return hash;
}
