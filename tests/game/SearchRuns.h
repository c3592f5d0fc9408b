/*
 * Turns one SearchInput into a Found through either search, so that results can be compared field
 * by field. Both runners take the same path: copy the cells, hash them with the keys, build the
 * search, call bestMove, then collect score, children, table and counters in one common order.
 */
#pragma once
// Runs the fast Search and the reference search on the same position and gathers what each found,
// so tests can check one against the other and against expectations.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Positions.h"
#include "game/Search.h"
#include "reference/ReferenceSearch.h"

// The cells are seen from the searching player's side, its own stones -1 and the opponent's +1, as
// both runners search for -1. The hash is left out because it follows from cells and keys.
struct SearchInput {
    Cells cells{};
    int lastRow = -1, lastCol = -1;  // the opponent's last move
    int myRow = -1, myCol = -1;
    int count = 10;
    int depthLimit = 5;
    KeyTable keys{};
};

struct Found {
    int row = -1, col = -1;  // bestMove's outputs
    int myRow = -1, myCol = -1;
    int hash = 0, count = 0;
    int score = 0;
    std::vector<std::pair<int, int>> children;  // root children (row, col), row-major
    std::vector<int> childScores;
    std::vector<std::pair<int, int>> table;  // hash -> score, by hash
    long long positions = 0, tableHits = 0;
    bool cellsUnchanged = false;

    // Compares all fields, so a new one must be filled alike by both runners. Two runs that both
    // altered their cells still compare equal, which is why runBoth checks cellsUnchanged
    // separately.
    bool operator==(const Found&) const = default;
};

inline Found runFast(const SearchInput& in) {
    Found f;
    // The search works on a copy, which leaves the input intact for the other run and gives
    // something to compare with.
    Cells cells = in.cells;
    f.hash = hashCells(cells.data(), in.keys);
    f.count = in.count;
    const Search search(cells.data(), -1, in.depthLimit, in.lastRow, in.lastCol, in.myRow, in.myCol, f.hash, in.keys,
                        in.count);
    f.cellsUnchanged = cells == in.cells;
    f.myRow = in.myRow;
    f.myCol = in.myCol;
    // Position, hash and count go in and come back updated for the chosen move: a count of 3
    // returns as 4.
    search.bestMove(f.row, f.col, f.myRow, f.myCol, f.hash, f.count);
    f.score = search.score();
    for (const Search::Child& c : search.rootChildren()) {
        f.children.emplace_back(c.row, c.col);
        f.childScores.push_back(c.score);
    }
    f.table = search.table().entries();
    f.positions = search.positions();
    f.tableHits = search.tableHits();
    return f;
}

inline Found runReference(const SearchInput& in, long long* zeroEntryLookups = nullptr) {
    Found f;
    Cells cells = in.cells;
    f.hash = hashCells(cells.data(), in.keys);
    f.count = in.count;
    const reference::Search search(cells.data(), -1, in.depthLimit, in.lastRow, in.lastCol, in.myRow, in.myCol,
                                   f.hash, in.keys, in.count);
    f.cellsUnchanged = cells == in.cells;
    f.myRow = in.myRow;
    f.myCol = in.myCol;
    search.bestMove(f.row, f.col, f.myRow, f.myCol, f.hash, f.count);
    f.score = search.root->score;
    // A null child is a cell that was no candidate. Scanning by row, then column, gives the
    // row-major order of the list.
    for (int r = 0; r < BOARD_SIZE; ++r)
        for (int c = 0; c < BOARD_SIZE; ++c)
            if (const auto& child = search.root->children[r][c]) {
                f.children.emplace_back(r, c);
                f.childScores.push_back(child->score);
            }
    // Keeps the container's order, which has to be ascending by hash to match entries().
    f.table.assign(search.transpositions.begin(), search.transpositions.end());
    f.positions = search.positions;
    f.tableHits = search.tableHits;
    // Added rather than assigned, so a caller can total it over many runs. It stays out of Found
    // because runFast has no such number to compare.
    if (zeroEntryLookups) *zeroEntryLookups += search.zeroEntryLookups;
    return f;
}

// Both searches, checked against each other; returns the fast one's findings.
inline Found runBoth(const SearchInput& in) {
    const Found fast = runFast(in);
    const Found slow = runReference(in);
    // EXPECT lets one run report every difference; ASSERT would not compile in a function that
    // returns a value.
    EXPECT_TRUE(fast.cellsUnchanged);
    EXPECT_TRUE(slow.cellsUnchanged);
    EXPECT_EQ(fast.row, slow.row);
    EXPECT_EQ(fast.col, slow.col);
    EXPECT_EQ(fast.hash, slow.hash);
    EXPECT_EQ(fast.score, slow.score);
    EXPECT_EQ(fast.children, slow.children);
    EXPECT_EQ(fast.childScores, slow.childScores);
    EXPECT_EQ(fast.positions, slow.positions);
    EXPECT_EQ(fast.tableHits, slow.tableHits);
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not every entry.
    EXPECT_TRUE(fast.table == slow.table) << "tables differ: " << fast.table.size() << " vs " << slow.table.size();
    return fast;
}
