#include "game/SearchingPlayer.h"

#include <ctime>
#include <utility>

#include "game/Random.h"
#include "game/Search.h"

namespace {
constexpr int OPENING_SPREAD = 5;
constexpr std::uint32_t OPENING_SEED = 1;  // every opening draws its cell from the same sequence
}  // namespace

std::int64_t calendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

SearchingPlayer::SearchingPlayer(iContext* context, SeedSource seed, int openingBase, bool ownStonesPositive)
    : Player(context),
      seed_(seed ? std::move(seed) : SeedSource(calendarSeconds)),
      openingBase_(openingBase),
      ownStonesPositive_(ownStonesPositive) {}

bool SearchingPlayer::move(int& row, int& col, int cells[], int lastRow, int lastCol) {
    toOwnView(cells);
    if (firstMove_) {
        opening(row, col, cells);
        return true;
    }
    // A caller that reports no last move leaves the hash as it is.
    if (onBoard(lastRow, lastCol)) hash_ = hashWithStone(hash_, keys_, lastRow, lastCol, +1);
    ++moveCount_;
    const Search search(cells, -1, SEARCH_DEPTH_LIMIT, lastRow, lastCol, lastOwnRow_, lastOwnCol_, hash_, keys_,
                        moveCount_);
    search.bestMove(row, col, lastOwnRow_, lastOwnCol_, hash_, moveCount_);
    return true;
}

// The board and the opponent's move do not matter: the cell depends only on the base.
void SearchingPlayer::opening(int& row, int& col, int cells[]) {
    seedRandom(static_cast<std::uint32_t>(seed_()));
    fillKeys(keys_);
    seedRandom(OPENING_SEED);
    row = nextRandom() % OPENING_SPREAD + openingBase_;
    col = nextRandom() % OPENING_SPREAD + openingBase_;
    ++moveCount_;
    lastOwnRow_ = row;
    lastOwnCol_ = col;
    cells[row * BOARD_SIZE + col] = -1;
    hash_ = hashCells(cells, keys_);
    firstMove_ = false;
}

void SearchingPlayer::toOwnView(int cells[]) const {
    if (!ownStonesPositive_) return;
    for (int i = 0; i < BOARD_CELLS; ++i) cells[i] = -cells[i];
}
