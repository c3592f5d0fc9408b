#pragma once
// A person at the terminal as a player of the match: reads "row col" lines, refuses a cell off the
// board or already taken with a message and asks again. When the input ends it answers nothing and
// says so through ended(), so the program can stop.
#include <iosfwd>

#include "game/Player.h"
#include "game/Cells.h"

namespace brain {

class HumanPlayer final : public Player {
public:
    // Moves are read from in; prompts and refusals go to out. number: 1 or 2, for the prompt.
    HumanPlayer(std::istream& in, std::ostream& out, int number);
    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override;
    bool ended() const { return ended_; }

private:
    std::istream& in_;
    std::ostream& out_;
    int number_;
    bool ended_ = false;
};

}  // namespace brain
