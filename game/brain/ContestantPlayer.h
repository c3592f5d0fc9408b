#pragma once
// An arena contestant as a player of the match: a Gomocup brain process at the window's board, or a
// built-in mover playing from whatever position the match is in. It tells the contestant of a new
// game whenever the cells are not those its last move left plus one stone of the opponent's (a take
// back, a loaded record), so the brain is given the whole board again.
//
// A brain that does not answer in time, has gone, answers no move, or plays off the board or on a
// stone answers nothing: fault() says why, and the match ends with the player's loss.
#include <memory>
#include <string>

#include "game/Player.h"
#include "game/brain/Contestant.h"

namespace brain {

class ContestantPlayer final : public Player {
public:
    // ownValue: +1 when this player moves first, -1 when second. msPerMove: the time it is given;
    // toleranceMs: how much longer it may take before it loses on time.
    ContestantPlayer(std::unique_ptr<Contestant> contestant, int ownValue, int msPerMove, int toleranceMs);
    ~ContestantPlayer() override;

    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override;
    std::wstring fault() const override { return fault_; }

private:
    bool follows(const int view[BOARD_CELLS]) const;
    bool lose(const std::string& why);

    std::unique_ptr<Contestant> contestant_;
    Side side_;
    int msPerMove_, toleranceMs_;
    bool playing_ = false;
    int known_[BOARD_CELLS] = {};  // the colour board as the contestant's last move left it
    std::wstring fault_;
};

}  // namespace brain
