#include "game/SearchingPlayer.h"

#include <ctime>
#include <utility>

#include "game/NearestCell.h"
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
        opening(row, col, cells, lastRow, lastCol);
        return true;
    }
    // A caller that reports no last move leaves the hash as it is.
    if (onBoard(lastRow, lastCol)) hash_ = hashWithStone(hash_, keys_, lastRow, lastCol, +1);
    searchedMove(row, col, cells, lastRow, lastCol);
    return true;
}

// The cell depends only on the base, not on the opponent's move; the board is only asked whether the
// cell is free. An opponent who opened there (a person or another engine as first player) gets an
// answer searched from the board as it is.
void SearchingPlayer::opening(int& row, int& col, int cells[], int lastRow, int lastCol) {
    seedRandom(static_cast<std::uint32_t>(seed_()));
    fillKeys(keys_);
    seedRandom(OPENING_SEED);
    row = nextRandom() % OPENING_SPREAD + openingBase_;
    col = nextRandom() % OPENING_SPREAD + openingBase_;
    firstMove_ = false;
    if (cells[cellOf(row, col)] != 0) {
        hash_ = hashCells(cells, keys_);
        searchedMove(row, col, cells, lastRow, lastCol);
        return;
    }
    ++moveCount_;
    lastOwnRow_ = row;
    lastOwnCol_ = col;
    cells[cellOf(row, col)] = -1;
    hash_ = hashCells(cells, keys_);
}

// With no stone of its own yet the search may find no candidate: then the free cell next to a stone
// nearest the centre, rather than the search's first free cell in the corner.
void SearchingPlayer::searchedMove(int& row, int& col, const int cells[], int lastRow, int lastCol) {
    ++moveCount_;
    const Search search(cells, -1, SEARCH_DEPTH_LIMIT, lastRow, lastCol, lastOwnRow_, lastOwnCol_, hash_, keys_,
                        moveCount_);
    if (lastOwnRow_ < 0 && search.rootChildren().empty()) {
        const int cell = nearestTouchingCell(cells);
        if (cell < 0) {
            row = col = -1;
            return;
        }
        row = lastOwnRow_ = rowOf(cell);
        col = lastOwnCol_ = colOf(cell);
        hash_ = hashWithStone(hash_, keys_, row, col, -1);
        ++moveCount_;
        return;
    }
    search.bestMove(row, col, lastOwnRow_, lastOwnCol_, hash_, moveCount_);
}

void SearchingPlayer::toOwnView(int cells[]) const {
    if (!ownStonesPositive_) return;
    for (int i = 0; i < BOARD_CELLS; ++i) cells[i] = -cells[i];
}
