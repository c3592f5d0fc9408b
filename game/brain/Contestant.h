#pragma once
// A contestant of a game: a built-in mover, or a brain process spoken to in the Gomocup protocol
// (the manager's side of it: START, INFO, BEGIN, BOARD, TURN, END). The arena plays its games
// between two of them; a match at the window seats one as a player (ContestantPlayer).
#include <memory>
#include <string>

#include "game/Cells.h"

namespace brain {

struct Reply {
    enum Kind { MOVE, GARBAGE, TIMEOUT, CRASH, PROTOCOL } kind = MOVE;
    Cell cell = NO_CELL;  // MOVE: as answered; may be off the board (NO_CELL) or taken
    double ms = 0;
    std::string detail;   // what came instead of a move
};

class Contestant {
public:
    virtual ~Contestant() = default;
    virtual const std::string& name() const = 0;
    // A new game with msPerMove a move; seed drives a contestant that plays by chance. False (with
    // the reason) when the contestant cannot play it.
    virtual bool newGame(int msPerMove, unsigned seed, std::string& error) = 0;
    // The move for `side` on a colour board (game/Cells.h); lastMove is the opponent's, NO_CELL when
    // the game starts with this move.
    virtual Reply move(const int cells[BOARD_CELLS], Side side, Cell lastMove, int timeoutMs) = 0;
    virtual void endGame() {}
};

// "classic", "strong" or "random" are built in; anything else is a command that starts a brain.
std::unique_ptr<Contestant> makeContestant(const std::string& kindOrCommand, unsigned seed);

// A cell as the protocol writes it: "x,y", column first.
std::string cellText(int cell);

}  // namespace brain
