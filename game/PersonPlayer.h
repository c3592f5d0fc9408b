#pragma once
// A person at the window as a player of the match: the design picks the cell (with the mouse or the
// keyboard) and hands it over; until then the player has no answer and is asked again next frame.
#include "game/Player.h"

class PersonPlayer final : public Player {
public:
    explicit PersonPlayer(iContext* context) : Player(context) {}

    // The cell the person chose; answered at the next move().
    void choose(int row, int col) {
        chosenRow = row;
        chosenCol = col;
        chosen = true;
    }
    bool waiting() const { return !chosen; }

    bool move(int& row, int& col, int[], int, int) override {
        if (!chosen) return false;
        row = chosenRow;
        col = chosenCol;
        chosen = false;
        return true;
    }

private:
    bool chosen = false;
    int chosenRow = -1, chosenCol = -1;
};
