#pragma once
// The strong engine as a player of the match: it sees the match board (first player +1, second -1),
// knows which of the two it is, and answers within its time per move.
#include "game/Player.h"
#include "game/strong/Searcher.h"

namespace strong {

// Sets up position from match cells: +1 stones become colour 1, -1 stones colour 2; colour toMove moves.
void fromMatchCells(Position& position, const int cells[], int toMove);

class StrongPlayer final : public Player {
public:
    // ownValue: +1 when this player moves first, -1 when second.
    StrongPlayer(iContext* context, int ownValue, int msPerMove);
    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override;
    const Choice& lastChoice() const { return last_; }

private:
    int colour_;
    int msPerMove_;
    Searcher searcher_;
    Position position_;
    Choice last_;
};

}  // namespace strong
