#pragma once
// What P1 and P2 share: the opening draws the player's Zobrist keys from the seed and a fixed cell
// near the centre (a search instead when an opponent's stone is there); every later move is a Search.
// The player keeps its keys, the hash of the position as it sees it, its own last move and a move count
// between calls.
//
// In the player's view its own stones are -1 and the opponent's +1, as the search wants them. A player
// whose stones are +1 on the match board turns its copy of the cells around before using it.
#include "game/Player.h"
#include "game/Zobrist.h"

class SearchingPlayer : public Player {
public:
    static constexpr int SEARCH_DEPTH_LIMIT = 5;

    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override;

    int lastOwnRow() const { return lastOwnRow_; }
    int lastOwnCol() const { return lastOwnCol_; }
    int hash() const { return hash_; }
    int moveCount() const { return moveCount_; }
    bool firstMove() const { return firstMove_; }
    const KeyTable& keys() const { return keys_; }

protected:
    // openingBase: the opening's row and column are base + 0..4. ownStonesPositive: the player's
    // stones are +1 on the match board.
    SearchingPlayer(iContext* context, SeedSource seed, int openingBase, bool ownStonesPositive);

private:
    void opening(int& row, int& col, int cells[], int lastRow, int lastCol);
    void searchedMove(int& row, int& col, const int cells[], int lastRow, int lastCol);
    void toOwnView(int cells[]) const;

    SeedSource seed_;
    int openingBase_;
    bool ownStonesPositive_;
    int lastOwnRow_ = -1, lastOwnCol_ = -1;
    int hash_ = 0;
    bool firstMove_ = true;
    int moveCount_ = 0;
    KeyTable keys_ = {};
};
