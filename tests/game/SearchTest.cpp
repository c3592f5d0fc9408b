#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SearchRuns.h"
#include "game/TranspositionTable.h"

namespace {

// Wide keys keep the table free of collisions, so scores follow from the position alone.
SearchInput inputWith(std::initializer_list<Stone> stones, int lastRow, int lastCol, int count) {
    SearchInput in;
    in.cells = cellsWith(stones);
    in.lastRow = lastRow;
    in.lastCol = lastCol;
    in.count = count;
    std::mt19937 rng(7);
    randomKeys(in.keys, rng, true);
    return in;
}

TEST(Search, FiveAtOnceScoresInFullAndTiesKeepTheEarliestCell) {
    // Own open four on row 7: both (7,2) and (7,7) make five.
    const SearchInput in = inputWith({{7, 3, -1}, {7, 4, -1}, {7, 5, -1}, {7, 6, -1},
                                      {0, 0, +1}, {14, 14, +1}, {0, 14, +1}, {14, 0, +1}},
                                     14, 14, 10);
    const Found f = runBoth(in);
    EXPECT_EQ(f.row, 7);
    EXPECT_EQ(f.col, 2);
    EXPECT_EQ(f.score, WIN_SCORE);
    int wins = 0;
    for (std::size_t i = 0; i < f.children.size(); ++i)
        if (f.childScores[i] == WIN_SCORE) ++wins;
    EXPECT_EQ(wins, 2);
}

TEST(Search, ForcedFiveLosesOneForEachPlyItIsCarriedUp) {
    // Own open three: (7,4) or (7,8) make an open four the opponent cannot stop; five comes at depth 3,
    // loses 2 at depth 2 and 1 at depth 1.
    const SearchInput in = inputWith({{7, 5, -1}, {7, 6, -1}, {7, 7, -1},
                                      {0, 0, +1}, {14, 14, +1}, {0, 14, +1}},
                                     0, 14, 10);
    const Found f = runBoth(in);
    EXPECT_EQ(f.row, 7);
    EXPECT_EQ(f.col, 4);
    EXPECT_EQ(f.score, WIN_SCORE - 2 - 1);
}

TEST(Search, AnUnblockedOpponentFourLosesInFull) {
    // The opponent's four on row 7 is open only at (7,8); every other move lets it make five at depth 2.
    const SearchInput in = inputWith({{7, 4, +1}, {7, 5, +1}, {7, 6, +1}, {7, 7, +1}, {7, 3, -1}, {10, 10, -1}},
                                     7, 7, 10);
    const Found f = runBoth(in);
    EXPECT_EQ(f.row, 7);
    EXPECT_EQ(f.col, 8);
    EXPECT_GT(f.score, -WIN_SCORE);
    ASSERT_GT(f.children.size(), 1u);
    for (std::size_t i = 0; i < f.children.size(); ++i) {
        if (f.children[i] == std::pair{7, 8}) continue;
        EXPECT_EQ(f.childScores[i], -WIN_SCORE) << f.children[i].first << "," << f.children[i].second;
    }
}

TEST(Search, CandidatesFollowTheMoveCount) {
    using Cell = std::pair<int, int>;
    const std::vector<Cell> neighbours = {{6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 8}, {8, 6}, {8, 7}, {8, 8}};
    struct Case {
        const char* name;
        std::initializer_list<Stone> stones;
        int count;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        // One own stone at (7,7), the opponent's at (0,0).
        {"lines of two while count is below 20", {{7, 7, -1}, {0, 0, +1}}, 10, neighbours},
        {"count 18 takes two", {{7, 7, -1}, {0, 0, +1}}, 18, {{6, 6}, {6, 7}}},
        {"count 19: the first raises it to 20", {{7, 7, -1}, {0, 0, +1}}, 19, {{6, 6}}},
        {"from 20 only the first touching cell", {{7, 7, -1}, {0, 0, +1}}, 20, {{6, 6}}},
        {"and from 40", {{7, 7, -1}, {0, 0, +1}}, 45, {{6, 6}}},
        // The opponent's two at (3,3),(3,4): (3,2) and (3,5) would give it three.
        {"threat blocks come first and count too",
         {{7, 7, -1}, {3, 3, +1}, {3, 4, +1}}, 10,
         {{3, 2}, {3, 5}, {6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 8}, {8, 6}, {8, 7}, {8, 8}}},
        {"one fewer loose cell fits",
         {{7, 7, -1}, {3, 3, +1}, {3, 4, +1}}, 11,
         {{3, 2}, {3, 5}, {6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 8}, {8, 6}, {8, 7}}},
        {"threat blocks at any count, and then no fallback",
         {{7, 7, -1}, {3, 3, +1}, {3, 4, +1}}, 45, {{3, 2}, {3, 5}}},
        // Own two at (7,7),(7,8).
        {"lines of three from 20", {{7, 7, -1}, {7, 8, -1}, {0, 0, +1}}, 25, {{6, 6}, {7, 6}, {7, 9}}},
        {"lines of four from 40", {{7, 7, -1}, {7, 8, -1}, {0, 0, +1}}, 45, {{6, 6}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Stone& last = *std::find_if(k.stones.begin(), k.stones.end(), [](const Stone& s) { return s.value > 0; });
        const SearchInput in = inputWith(k.stones, last.row, last.col, k.count);
        // Depth 2: the root's children are leaves, so only the root's candidates matter.
        SearchInput shallow = in;
        shallow.depthLimit = 2;
        EXPECT_EQ(runBoth(shallow).children, k.expected);
        EXPECT_EQ(runBoth(in).children, k.expected);
    }
}

TEST(Search, WithoutCandidatesTheFirstEmptyCellIsPlayed) {
    // No own stone and no threat: nothing to search.
    SearchInput in = inputWith({{7, 7, +1}}, 7, 7, 3);
    in.myRow = in.myCol = 9;
    const Found f = runBoth(in);
    EXPECT_TRUE(f.children.empty());
    EXPECT_EQ(f.score, 0);
    EXPECT_EQ(std::pair(f.row, f.col), std::pair(0, 0));
    EXPECT_EQ(std::pair(f.myRow, f.myCol), std::pair(0, 0));
    EXPECT_EQ(f.count, 4);
    EXPECT_EQ(f.hash, hashCells(in.cells.data(), in.keys) ^ in.keys[0][0][0] ^ in.keys[0][0][2]);

    // A full board has no cell to play: (-1, -1) and the hash as it was.
    SearchInput full = in;
    full.cells = tieBoard();
    const Found none = runBoth(full);
    EXPECT_EQ(std::pair(none.row, none.col), std::pair(-1, -1));
    EXPECT_EQ(none.hash, hashCells(full.cells.data(), full.keys));
    EXPECT_EQ(none.count, 4);
}

TEST(Search, BestMoveHandsTheChoiceToThePlayer) {
    const SearchInput in = inputWith({{7, 7, -1}, {7, 8, +1}, {8, 8, +1}}, 8, 8, 3);
    const Found f = runBoth(in);
    ASSERT_TRUE(onBoard(f.row, f.col));
    EXPECT_EQ(std::pair(f.myRow, f.myCol), std::pair(f.row, f.col));
    EXPECT_EQ(f.count, 4);
    Cells after = in.cells;
    cellAt(after, f.row, f.col) = -1;
    EXPECT_EQ(f.hash, hashCells(after.data(), in.keys));
}

TEST(TranspositionTable, KeepsTheFirstEntryForAKeyInEitherLayout) {
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "wide");
        TranspositionTable table(flat);
        int score = -1;
        EXPECT_FALSE(table.find(5, score));
        table.add(5, 0);
        table.add(5, 700);  // an entry of 0 still blocks later ones
        table.add(32767, -3);
        table.add(0, 9);
        ASSERT_TRUE(table.find(5, score));
        EXPECT_EQ(score, 0);
        EXPECT_EQ(table.size(), 3u);
        EXPECT_EQ(table.entries(), (std::vector<std::pair<int, int>>{{0, 9}, {5, 0}, {32767, -3}}));
    }
    TranspositionTable wide(false);
    wide.add(-40, 1);
    wide.add(1 << 30, 2);
    EXPECT_EQ(wide.entries(), (std::vector<std::pair<int, int>>{{-40, 1}, {1 << 30, 2}}));
}

}  // namespace
