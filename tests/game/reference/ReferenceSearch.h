/*
 * Runs a whole game-tree search inside the constructor and leaves the chosen move and the counters
 * to be read afterwards. buildNode scores a finished position or hands it to expandNode, which
 * tries the empty cells and calls buildNode again for accepted moves that the table cannot answer.
 * Both work on the caller's board, changed in place and put back after each try, and share one
 * table of scores keyed by position hash. Even depths maximize for side, odd depths minimize.
 */
#pragma once
// The game-tree search written exactly as the rules describe it, kept to check the fast Search
// against: the whole tree is built with 225 child pointers per node and kept until the move is read,
// the table is an ordered map, and every test calls the plain rule functions on the 225 cells.
// Slow and memory-hungry by design; only tests and benchmarks use it.
#include <map>
#include <memory>

#include "game/Evaluate.h"
#include "game/Rules.h"
#include "game/Zobrist.h"

namespace reference {

constexpr int WIN = 2100000;
// Lower than WIN because a win shrinks on its way up: found at depth 3 it loses 2, then 1, then 0,
// and reaches the root as 2099997, which must still count as a win.
constexpr int WIN_FROM = 2000000;

struct SearchNode {
    int score = 0;
    int hash = 0;
    // Owning pointers, so dropping the root frees the tree. Null marks a cell that was occupied or
    // not accepted as a candidate.
    std::unique_ptr<SearchNode> children[BOARD_SIZE][BOARD_SIZE];
};

class Search {
public:
    Search(int cells[BOARD_CELLS], int side_, int depthLimit_, int lastRow_, int lastCol_, int myRow, int myCol,
           int hash, const KeyTable& keys_, int count)
        : side(side_), depthLimit(depthLimit_), lastRow(lastRow_), lastCol(lastCol_) {
        // The keys must be copied before buildNode runs, since expandNode hashes moves with them.
        for (int r = 0; r < BOARD_SIZE; ++r)
            for (int c = 0; c < BOARD_SIZE; ++c)
                for (int s = 0; s < KEY_STATES; ++s) keys[r][c][s] = keys_[r][c][s];
        root = buildNode(cells, 0, -1, -1, myRow, myCol, hash, count);
        // The root has no child when the game is already decided, the board is full, the depth
        // limit is 1 or no cell qualifies. The first empty cell in row order is then played; on a
        // full board the move stays -1, -1.
        if (!hasChild(*root)) {
            for (int i = 0; i < BOARD_CELLS; ++i) {
                if (cells[i] == 0) {
                    bestRow = i / BOARD_SIZE;
                    bestCol = i % BOARD_SIZE;
                    break;
                }
            }
        }
    }

    void bestMove(int& row, int& col, int& myRow, int& myCol, int& hash, int& count) const {
        row = myRow = bestRow;
        col = myCol = bestCol;
        count = count + 1;
        // Without a move the index would be -1, so the hash is left alone, though count has still
        // gone up.
        if (bestRow >= 0) hash = hash ^ keys[bestRow][bestCol][0] ^ keys[bestRow][bestCol][2];
    }

    int side;
    std::unique_ptr<SearchNode> root;
    int bestRow = -1, bestCol = -1;
    int depthLimit;
    int lastRow, lastCol;
    KeyTable keys;
    std::map<int, int> transpositions;
    long long positions = 0;  // buildNode calls
    long long tableHits = 0;
    long long zeroEntryLookups = 0;  // lookups that found an entry of score 0 and searched anyway

private:
    static bool hasChild(const SearchNode& node) {
        for (auto& row : node.children)
            for (auto& child : row)
                if (child) return true;
        return false;
    }

    static bool someLineAtLeast(const int cells[], int row, int col, int length) {
        for (int line = 0; line < 4; ++line)
            if (lineLength(cells, row, col, line) >= length) return true;
        return false;
    }

    std::unique_ptr<SearchNode> buildNode(int cells[], int depth, int row, int col, int prevRow, int prevCol,
                                          int hash, int count) {
        ++positions;
        auto node = std::make_unique<SearchNode>();
        node->hash = hash;
        const int childValue = depth % 2 == 0 ? side : -side;
        // The root has no move of its own (-1, -1), so the whole board is scanned; deeper down
        // only the stone just placed can have completed a line.
        const int w = depth == 0 ? findWinner(cells) : winnerAt(cells, row, col);
        if (w != 0) {
            node->score = w * side * WIN;
            return node;
        }
        if (isBoardFull(cells)) {
            node->score = 0;
            return node;
        }
        // The root is depth 0, so a limit of 3 evaluates the positions two moves ahead.
        if (depth == depthLimit - 1) {
            node->score = evaluate(cells, side, row, col, prevRow, prevCol);
            return node;
        }
        const int moveRow = depth == 0 ? lastRow : row;
        const int moveCol = depth == 0 ? lastCol : col;
        expandNode(cells, moveRow, moveCol, depth, node.get(), childValue, hash, count);

        // The first child is taken whatever its score. Otherwise children of -50 and -30 at an
        // even depth would both lose to the initial 0 instead of giving -30.
        bool first = true;
        for (int i = 0; i < BOARD_SIZE; ++i) {
            for (int j = 0; j < BOARD_SIZE; ++j) {
                SearchNode* child = node->children[i][j].get();
                if (!child) continue;
                const bool take = first || (depth % 2 == 1 ? child->score < node->score : child->score > node->score);
                if (take) {
                    if (child->score >= WIN_FROM) child->score -= depth;
                    node->score = child->score;
                    if (depth == 0) {
                        bestRow = i;
                        bestCol = j;
                    }
                }
                first = false;
                // Comes after the depth has been taken off, so the table holds the reduced score
                // of a taken win. The first score stored for a hash stays.
                if (depth >= 2 && transpositions.find(child->hash) == transpositions.end())
                    transpositions[child->hash] = child->score;
            }
        }
        return node;  // no child: score 0
    }

    void expandNode(int cells[], int moveRow, int moveCol, int depth, SearchNode* node, int m, int hash,
                    int count) {
        bool accepted = false;
        for (int i = 0; i < BOARD_SIZE; ++i) {
            for (int j = 0; j < BOARD_SIZE; ++j) {
                int& cell = cells[i * BOARD_SIZE + j];
                if (cell != 0) continue;
                bool candidate = false;
                cell = -m;
                // The opponent's stone is tried first: a cell where it would reach three in a line
                // is a candidate at any stage of the game.
                if (someLineAtLeast(cells, i, j, 3)) {
                    candidate = true;
                    cell = m;
                } else {
                    cell = m;
                    // The length asked of the own stone grows with count: 2 below 20, 3 from 20 to
                    // 39, 4 from 40.
                    if (someLineAtLeast(cells, i, j, 2) && count < 20)
                        candidate = true;
                    else if (someLineAtLeast(cells, i, j, 3) && 20 <= count && count < 40)
                        candidate = true;
                    else if (someLineAtLeast(cells, i, j, 4) && count >= 40)
                        candidate = true;
                    // Until a first candidate is accepted, a line of two is enough even late in
                    // the game.
                    if (!candidate && someLineAtLeast(cells, i, j, 2) && !accepted) candidate = true;
                }
                if (candidate) {
                    accepted = true;
                    count = count + 1;
                    // XOR takes the empty-cell key out and puts the stone's key in, so the same
                    // stones give the same hash in whatever order they were played.
                    const int newkey = hash ^ keys[i][j][0] ^ keys[i][j][keyIndex(m)];
                    auto found = transpositions.find(newkey);
                    if (found != transpositions.end() && found->second == 0) ++zeroEntryLookups;
                    // A stored 0 is not used as an answer; the position is searched again.
                    if (found != transpositions.end() && found->second != 0) {
                        ++tableHits;
                        auto child = std::make_unique<SearchNode>();
                        child->score = found->second;
                        child->hash = newkey;
                        node->children[i][j] = std::move(child);
                    } else {
                        node->children[i][j] = buildNode(cells, depth + 1, i, j, moveRow, moveCol, newkey, count);
                    }
                }
                // The board must be as it was before the next cell is tried, and for the caller
                // once the search ends.
                cell = 0;
            }
        }
    }
};

}  // namespace reference
