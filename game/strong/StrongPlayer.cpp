#include "game/strong/StrongPlayer.h"

namespace strong {

void fromMatchCells(Position& position, const int cells[], int toMove) {
    position.clear();
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (cells[cell] != 0) position.put(cell, colourOfSigned(cells[cell]));
    position.setToMove(toMove);
}

StrongPlayer::StrongPlayer(iContext* context, int ownValue, int msPerMove)
    : Player(context), colour_(colourOfSigned(ownValue)), msPerMove_(msPerMove) {}

bool StrongPlayer::move(int& row, int& col, int cells[], int, int) {
    fromMatchCells(position_, cells, colour_);
    last_ = searcher_.choose(position_, Limits{msPerMove_});
    if (last_.cell == NO_CELL) return false;
    row = rowOf(last_.cell);
    col = colOf(last_.cell);
    return true;
}

}  // namespace strong
