/*
 * Checks evaluate against a table of small positions with exact expected scores. Each position is
 * laid out on an empty board, scored for side -1 around the two last moves, then negated stone by
 * stone and scored again for side +1. Because the scores are compared exactly, changing a weight
 * in evaluate means updating the table with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Positions.h"
#include "game/Evaluate.h"

namespace {

// A is the opponent's last stone (+1), B the searcher's (-1); the search scores for side -1.
struct Case {
    const char* name;
    std::vector<Stone> stones;  // A and B included
    // A's cell is passed to evaluate before B's, and both must also appear in stones, as nothing
    // else puts them on the board.
    int aRow, aCol, bRow, bCol;
    int expected;
};

// Positive scores favour the searcher. The edge cases guard against index wrap: (3,14) is index 59
// and (4,0) is 60, yet the +1 there must not count as a block, so the three scores 5000 like the
// open one.
const Case CASES[] = {
    {"lone stones score nothing", {{7, 7, +1}, {3, 3, -1}}, 7, 7, 3, 3, 0},
    {"opponent's three blocked on the right by B",
     {{7, 5, +1}, {7, 6, +1}, {7, 7, +1}, {7, 8, -1}}, 7, 7, 7, 8, 49000},
    {"opponent's vertical three blocked below by B",
     {{5, 7, +1}, {6, 7, +1}, {7, 7, +1}, {8, 7, -1}}, 7, 7, 8, 7, 49000},
    {"opponent's vertical four counts 10000",
     {{4, 7, +1}, {5, 7, +1}, {6, 7, +1}, {7, 7, +1}, {0, 0, -1}}, 7, 7, 0, 0, -10000},
    {"opponent's horizontal four counts 30000",
     {{7, 4, +1}, {7, 5, +1}, {7, 6, +1}, {7, 7, +1}, {0, 0, -1}}, 7, 7, 0, 0, -30000},
    {"opponent's diagonal four counts 30000",
     {{4, 4, +1}, {5, 5, +1}, {6, 6, +1}, {7, 7, +1}, {0, 14, -1}}, 7, 7, 0, 14, -30000},
    {"own vertical four counts 30000",
     {{4, 7, -1}, {5, 7, -1}, {6, 7, -1}, {7, 7, -1}, {0, 0, +1}}, 0, 0, 7, 7, 30000},
    {"own anti-diagonal three, open", {{5, 9, -1}, {6, 8, -1}, {7, 7, -1}, {0, 0, +1}}, 0, 0, 7, 7, 5000},
    {"blocked two keeps only its bonus", {{3, 3, -1}, {3, 4, -1}, {3, 5, +1}}, 3, 5, 3, 4, 2000},
    {"an end past column 14 is not column 0 of the next row",
     {{3, 12, -1}, {3, 13, -1}, {3, 14, -1}, {4, 0, +1}}, 4, 0, 3, 14, 5000},
    {"an end past row 14 is off the board", {{12, 2, +1}, {13, 2, +1}, {14, 2, +1}, {0, 0, -1}}, 14, 2, 0, 0, -5000},
    {"both ends of the opponent's three held",
     {{7, 4, -1}, {7, 5, +1}, {7, 6, +1}, {7, 7, +1}, {7, 8, -1}}, 7, 7, 7, 8, 103000},
    {"own three blocked by A",
     {{2, 2, -1}, {3, 3, -1}, {4, 4, -1}, {5, 5, +1}}, 5, 5, 4, 4, -49000},
};

TEST(Evaluate, ScoresTheLinesThroughTheLastTwoMoves) {
    for (const Case& k : CASES) {
        SCOPED_TRACE(k.name);
        Cells cells{};
        for (const Stone& s : k.stones) cellAt(cells, s.row, s.col) = s.value;
        const Cells before = cells;
        EXPECT_EQ(evaluate(cells.data(), -1, k.aRow, k.aCol, k.bRow, k.bCol), k.expected);
        EXPECT_EQ(cells, before);

        // The same position seen by the other side, with the stones' values turned around.
        for (int& v : cells) v = -v;
        // The expected score keeps its sign because stones and side flip together: a blocked +1
        // three worth 49000 to side -1 is a blocked -1 three worth 49000 to side +1.
        EXPECT_EQ(evaluate(cells.data(), +1, k.aRow, k.aCol, k.bRow, k.bCol), k.expected);
    }
}

}  // namespace
