/*
 * Plays one match, one call of move per turn. The first call draws the keys, plays a fixed opening
 * and hashes the whole board; later calls only update that hash and leave the choice to Search.
 * Hash, count and last own stone carry over between calls, so a player object serves a single
 * match and must hear of each opponent move in order.
 */
#pragma once
// The players written exactly as the rules describe them, over the reference search. A player with
// ownStonesPositive turns its copy of the cells around first, so that its own stones are -1.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "game/Player.h"
#include "game/Random.h"
#include "ReferenceSearch.h"

namespace reference {

class Player : public ::Player {
public:
    Player(int base_, bool ownStonesPositive_, std::function<std::int64_t()> seed_)
        : ::Player(nullptr), base(base_), ownStonesPositive(ownStonesPositive_), seed(std::move(seed_)) {}

    // Writes to the caller's cells, by negating them and by setting the opening stone, so callers
    // pass a scratch copy.
    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override {
        if (ownStonesPositive)
            for (int i = 0; i < BOARD_CELLS; ++i) cells[i] = -cells[i];
        if (firstMove) {
            seedRandom(static_cast<std::uint32_t>(seed()));
            for (int r = 0; r < BOARD_SIZE; ++r)
                for (int c = 0; c < BOARD_SIZE; ++c) {
                    // The drawing order fixes the keys: for each cell first empty, then +1, then
                    // -1.
                    keys[r][c][0] = nextRandom();
                    keys[r][c][1] = nextRandom();
                    keys[r][c][2] = nextRandom();
                }
            // Reseeding with 1 makes the opening independent of the seed: the draws 41 and 18467
            // leave 1 and 2 modulo 5, so base 6 opens at (7, 8) and base 5 at (6, 7).
            seedRandom(1);
            row = nextRandom() % 5 + base;
            col = nextRandom() % 5 + base;
            moveCount = moveCount + 1;
            lastOwnRow = row;
            lastOwnCol = col;
            cells[row * BOARD_SIZE + col] = -1;
            // Hashed after the own stone is set, and over all cells, so an opponent stone already
            // there is included.
            hash = 0;
            for (int r = 0; r < BOARD_SIZE; ++r)
                for (int c = 0; c < BOARD_SIZE; ++c) {
                    const int v = cells[r * BOARD_SIZE + c];
                    hash ^= keys[r][c][v == 0 ? 0 : v == 1 ? 1 : 2];
                }
            firstMove = false;
            return true;
        }
        // Takes the cell's empty key out and puts its +1 key in, so lastRow and lastCol must be on
        // the board.
        hash = hash ^ keys[lastRow][lastCol][0] ^ keys[lastRow][lastCol][1];
        // Counts the opponent's stone; bestMove adds one for the own stone, so 1 after the opening
        // becomes 3.
        moveCount = moveCount + 1;
        Search search(cells, -1, 5, lastRow, lastCol, lastOwnRow, lastOwnCol, hash, keys, moveCount);
        search.bestMove(row, col, lastOwnRow, lastOwnCol, hash, moveCount);
        return true;
    }

    int base;
    bool ownStonesPositive;
    std::function<std::int64_t()> seed;
    int lastOwnRow = -1, lastOwnCol = -1;
    int hash = 0;
    bool firstMove = true;
    int moveCount = 0;
    KeyTable keys = {};
};

// The first player: +1 on the match board, opening base 6; the second: -1, base 5.
inline std::unique_ptr<::Player> firstPlayer(std::int64_t seed) {
    return std::make_unique<Player>(6, true, [seed] { return seed; });
}
inline std::unique_ptr<::Player> secondPlayer(std::int64_t seed) {
    return std::make_unique<Player>(5, false, [seed] { return seed; });
}

}  // namespace reference
