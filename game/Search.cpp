#include "game/Search.h"

namespace {

// Count thresholds: below the first a line of two makes a candidate, then a line of three, from the
// second on a line of four.
constexpr int LOOSE_COUNT = 20;
constexpr int TIGHT_COUNT = 40;

bool fitsFlatTable(const KeyTable& keys, int hash) {
    auto fits = [](int v) { return v >= 0 && v < TranspositionTable::FLAT_KEYS; };
    if (!fits(hash)) return false;
    for (auto& row : keys)
        for (auto& cell : row)
            for (int key : cell)
                if (!fits(key)) return false;
    return true;
}

// The shortest own line that can still make a candidate: any cell needs another side's three or an own
// line at least this long.
int ownLineNeeded(int count, bool accepted) {
    if (!accepted || count < LOOSE_COUNT) return 2;
    return count < TIGHT_COUNT ? 3 : 4;
}

bool isCandidate(SearchBoard::Lines lines, int count, bool accepted) {
    if (lines.other >= 3) return true;  // blocks the other side's three
    if (lines.own >= 2 && count < LOOSE_COUNT) return true;
    if (lines.own >= 3 && count >= LOOSE_COUNT && count < TIGHT_COUNT) return true;
    if (lines.own >= 4 && count >= TIGHT_COUNT) return true;
    return lines.own >= 2 && !accepted;  // the position's first touching cell, when nothing else was
}

}  // namespace

Search::Search(const int cells[BOARD_CELLS], int side, int depthLimit, int lastRow, int lastCol, int,
               int, int hash, const KeyTable& keys, int count)
    : side_(side),
      depthLimit_(depthLimit < 2 ? 2 : depthLimit),
      last_(onBoard(lastRow, lastCol) ? SearchBoard::at(lastRow, lastCol) : SearchBoard::NONE),
      table_(fitsFlatTable(keys, hash)),
      board_(cells),
      rootWinner_(findWinner(cells)) {
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            for (int state = 0; state < KEY_STATES; ++state)
                keys_[SearchBoard::at(row, col)][state] = keys[row][col][state];

    rootScore_ = buildNode(0, SearchBoard::NONE, hash, count);

    if (rootChildren_.empty()) {
        // Nothing to choose from: the first empty cell, if there is one.
        for (int i = 0; i < BOARD_CELLS; ++i) {
            if (cells[i] == 0) {
                bestRow_ = rowOf(i);
                bestCol_ = colOf(i);
                break;
            }
        }
    }
}

void Search::bestMove(int& row, int& col, int& myRow, int& myCol, int& hash, int& count) const {
    row = myRow = bestRow_;
    col = myCol = bestCol_;
    ++count;
    if (bestRow_ >= 0) {
        const int* key = keys_[SearchBoard::at(bestRow_, bestCol_)];
        hash ^= key[0] ^ key[keyIndex(-1)];
    }
}

// A position at the bottom of the tree: (at) is the move that led here, (previous) the one before it,
// by the other player.
int Search::scoreLeaf(int at, int previous) {
    ++positions_;
    const SearchBoard::Leaf leaf = board_.leaf(side_, at, previous);
    if (leaf.winner != 0) return leaf.winner * side_ * WIN_SCORE;
    return leaf.full ? 0 : leaf.score;
}

// A position above the bottom of the tree; (at) is the move that led here.
int Search::buildNode(int depth, int at, int hash, int count) {
    ++positions_;
    const int winner = depth == 0 ? rootWinner_ : board_.winnerAt(at);
    if (winner != 0) return winner * side_ * WIN_SCORE;
    if (board_.full()) return 0;
    return expandNode(depth, depth == 0 ? last_ : at, hash, count);
}

int Search::expandNode(int depth, int move, int hash, int count) {
    const int m = depth % 2 == 0 ? side_ : -side_;  // the stones the children place
    const bool childrenAreLeaves = depth + 1 == depthLimit_ - 1;
    Scored children[BOARD_CELLS];
    int n = 0;

    for (int index = SearchBoard::NONE; (index = board_.nextCell(index, m, ownLineNeeded(count, n > 0))) >= 0;) {
        if (!isCandidate(board_.longestLines(index, m), count, n > 0)) continue;
        ++count;
        const int childHash = hash ^ keys_[index][0] ^ keys_[index][keyIndex(m)];
        int score;
        if (table_.find(childHash, score) && score != 0) {
            ++tableHits_;
        } else if (childrenAreLeaves) {
            board_.putLight(index, m);
            score = scoreLeaf(index, move);
            board_.takeLight(index);
        } else {
            board_.put(index, m);
            score = buildNode(depth + 1, index, childHash, count);
            board_.take(index);
        }
        children[n++] = {index, childHash, score};
    }

    if (depth == 0) {
        rootChildren_.reserve(n);
        for (int i = 0; i < n; ++i)
            rootChildren_.push_back(
                {SearchBoard::rowOf(children[i].index), SearchBoard::colOf(children[i].index), children[i].score});
    }
    return n == 0 ? 0 : chooseChild(depth, children, n);
}

// Minimax over the children in row-major order; ties keep the earliest. A winning score loses the
// depth at which it is taken, so a quicker win scores higher; positions from depth 2 on record their
// children's final scores.
int Search::chooseChild(int depth, Scored* children, int n) {
    const bool minimise = depth % 2 == 1;
    int score = 0;
    for (int i = 0; i < n; ++i) {
        Scored& child = children[i];
        const bool take = i == 0 || (minimise ? child.score < score : child.score > score);
        if (take) {
            if (child.score >= WIN_THRESHOLD) child.score -= depth;
            score = child.score;
            if (depth == 0) {
                bestRow_ = SearchBoard::rowOf(child.index);
                bestCol_ = SearchBoard::colOf(child.index);
            }
        }
        if (depth >= 2) table_.add(child.hash, child.score);
    }
    return score;
}
