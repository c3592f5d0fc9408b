#pragma once
// A player that answers positions, as a brain or an arena contestant needs it: it gets the cells
// from its own side's view (0 empty, 1 own stone, 2 opponent's), any number of stones, either colour to
// move, and a time budget, and returns the cell it plays (row * size + col). Movers always answer an
// empty cell while one is left. The board is 15 x 15 freestyle unless setGame chose another.
#include <cstdint>
#include <memory>
#include <string>

#include "game/Rules.h"

namespace brain {

constexpr int OWN = 1, OPPONENT = 2;
constexpr int MIN_BOARD_SIZE = 15, MAX_BOARD_SIZE = 20;

class Mover {
public:
    virtual ~Mover() = default;
    // A new game: forget what the last one taught.
    virtual void newGame() {}
    // The memory the mover may use, in bytes (0: no limit given).
    virtual void limitMemory(std::int64_t) {}
    // The board's size and whether only exactly five wins (six or more do not): empty when the mover
    // plays that game, else why not (and it keeps the game it had).
    virtual std::string setGame(int size, bool exactFive) {
        return size == BOARD_SIZE && !exactFive ? "" : "this level plays only freestyle on 15 x 15";
    }
    // lastOpponent: the opponent's last move when known, else -1.
    // cells: size * size of them, row by row.
    virtual int choose(const int cells[], int lastOpponent, int budgetMs) = 0;
};

// "classic", "strong" or "random"; nullptr for any other name. seed drives the random mover.
std::unique_ptr<Mover> makeMover(const std::string& kind, std::uint32_t seed = 1);

}  // namespace brain
