// The strong searcher's choices on positions with one right answer, its search for wins by fours,
// its clock, and that whatever it is given it answers an empty cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "Positions.h"
#include "game/strong/Searcher.h"

namespace {

constexpr std::int64_t NODES = 20000;  // fixed-size searches: the same answer on any machine

int choose(strong::Position& position, std::int64_t nodes = NODES) {
    strong::Searcher searcher(1);
    return searcher.choose(position, strong::Limits{100000, 40, nodes}).cell;
}

TEST(Searcher, CompletesItsFiveInEveryDirection) {
    const struct {
        std::vector<std::string> rows;
        std::vector<int> answers;
    } cases[] = {
        {{"", "", "", "", "", "", "", "...xxxx..", "...ooo...", ".......o."}, {cellOf(7, 2), cellOf(7, 7)}},
        {{"", "", "", "", ".x.o", ".x.o", ".x.o", ".x"}, {cellOf(3, 1), cellOf(8, 1)}},
        {{"x", ".x", "..x", "...x", "", ".oooo"}, {cellOf(4, 4)}},  // its own five before blocking theirs
        {{"", "", "", "", "", "", "...xx.xx", "...ooo.o"}, {cellOf(6, 5)}},  // the gap
    };
    for (const auto& c : cases) {
        strong::Position position;
        setUp(position, c.rows, 1);
        const int cell = choose(position);
        EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), cell), c.answers.end()) << cell;
    }
}

TEST(Searcher, BlocksTheOpponentsFourAndMeetsAnOpenThree) {
    const struct {
        std::vector<std::string> rows;
        std::vector<int> answers;
    } cases[] = {
        // their closed four: the one cell
        {{"", "", "", "", "", "", "", "..xoooo...", "...x.....", ".....x..."}, {cellOf(7, 7)}},
        // a split four
        {{"", "", "", "", "", "", "", "...oo.oo..", "....x....", "..x..x..."}, {cellOf(7, 5)}},
    };
    for (const auto& c : cases) {
        strong::Position position;
        setUp(position, c.rows, 1);
        const int cell = choose(position);
        EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), cell), c.answers.end()) << cell;
    }
    // Their stones of TURN 10,6  9,7  9,6  9,5  10,8  9,8 (x,y): a four in column 9, rows 5 to 8,
    // already closed at row 4; row 9 is the one cell left.
    strong::Position position;
    position.clear();
    const int theirs[] = {cellOf(6, 10), cellOf(6, 9), cellOf(5, 9), cellOf(8, 10), cellOf(8, 9), cellOf(7, 9)};
    const int ours[] = {cellOf(7, 7), cellOf(7, 8), cellOf(6, 7), cellOf(5, 6), cellOf(4, 9)};
    for (int cell : theirs) position.put(cell, 2);
    for (int cell : ours) position.put(cell, 1);
    position.setToMove(1);
    ASSERT_EQ(position.fiveCells(2), 1);
    EXPECT_EQ(choose(position), cellOf(9, 9));

    // An open three: a cell that stops it becoming an open four.
    setUp(position, {"", "", "", "", "", "", "", "....ooo....", "...x......", "........x.."}, 1);
    const int cell = choose(position);
    EXPECT_TRUE(cell == cellOf(7, 3) || cell == cellOf(7, 7) || cell == cellOf(7, 2) || cell == cellOf(7, 8)) << cell;
}

// A win by fours: (7,7) makes a four in row 7 (blocked at (7,8)), then (6,7) a four in column 7
// (blocked at (5,7)) and an open three on the anti-diagonal, then (5,8) an open four.
const std::vector<std::string> FOURS_WIN = {
    "o.............o", "", "", "", "", "", "",
    "...oxxx........",
    ".....x.x.......",
    ".......x.......",
    ".......o.......", "", "", "", "o"};

TEST(Searcher, FindsAWinByContinuousFoursAndItHolds) {
    strong::Position position;
    setUp(position, FOURS_WIN, 1);
    ASSERT_EQ(position.fiveCells(1) + position.winningCells(1), 0);  // nothing wins at once
    strong::Searcher searcher(1);
    const strong::Choice choice = searcher.choose(position, strong::Limits{100000, 40, NODES});
    EXPECT_TRUE(choice.forced);
    // Follow it: every attacking move is a four, every answer the only block, until five.
    int moves = 0;
    while (position.fiveCells(1) == 0 && moves < 10) {
        const int attack = searcher.findFourWin(position, 12);
        ASSERT_NE(attack, strong::NO_CELL);
        ASSERT_TRUE(position.makesFour(1, attack));
        position.play(attack);
        if (position.fiveCells(1) >= 2) break;  // an open four
        std::vector<int> blocks;
        position.fiveCellsAround(1, attack, blocks);
        ASSERT_EQ(blocks.size(), 1u);
        position.play(blocks[0]);
        ++moves;
    }
    EXPECT_GT(position.fiveCells(1), 0);
}

TEST(Searcher, FindsNoWinByFoursWhereThereIsNone) {
    strong::Position position;
    std::vector<std::string> rows = FOURS_WIN;
    rows[9] = "...............";  // without (9,7) column 7 gives no four
    setUp(position, rows, 1);
    strong::Searcher searcher(1);
    EXPECT_EQ(searcher.findFourWin(position, 12), strong::NO_CELL);
}

// Its open three would become an open four, but their four comes first: the block, and no claim of a
// win. Without their four the open four is a real win: a counter-four made after it comes too late,
// since the open four's five is played before theirs.
TEST(Searcher, ClaimsAWinOnlyWhenTheOpponentsCounterFoursCannotStopIt) {
    std::vector<std::string> rows = {"", "", "............x", "............o", "............o", "............o",
                                     "............o", "....xxx.....", "..........x", "....o..o"};
    strong::Position position;
    setUp(position, rows, 1);
    ASSERT_GT(position.winningCells(1), 0);
    ASSERT_EQ(position.fiveCells(2), 1);
    strong::Choice choice = strong::Searcher(1).choose(position, strong::Limits{100000, 40, NODES});
    EXPECT_EQ(choice.cell, cellOf(7, 12));
    EXPECT_LT(choice.score, strong::WIN_BOUND);

    rows[6] = "";  // their three in column 12 can still become a four, but only a closed one
    setUp(position, rows, 1);
    ASSERT_EQ(position.fiveCells(2), 0);
    ASSERT_TRUE(position.makesFour(2, cellOf(6, 12)));
    choice = strong::Searcher(1).choose(position, strong::Limits{100000, 40, NODES});
    EXPECT_GE(choice.score, strong::WIN_BOUND);
    position.play(choice.cell);
    EXPECT_GE(position.fiveCells(1), 2) << choice.cell;  // an open four: one block cannot stop both
    EXPECT_EQ(position.fiveCells(2), 0);
}

TEST(Searcher, AnswersWithinItsBudget) {
    strong::Position position;
    setUp(position, {"", "", "", "", "", ".....o.x", "......xo.x", ".....oxo.o", "......x.x", ".....o..o"}, 1);
    for (int budget : {30, 150}) {
        strong::Searcher searcher(4);
        const auto start = std::chrono::steady_clock::now();
        const strong::Choice choice = searcher.choose(position, strong::Limits{budget});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(position.at(choice.cell), 0);
        // The clock is read every thousand nodes or so; a loaded machine may add a little after that.
        EXPECT_LT(ms, budget + 100) << budget;
    }
}

TEST(Searcher, AlwaysAnswersAnEmptyCell) {
    std::mt19937 random(3);
    strong::Searcher searcher(1);
    for (int round = 0; round < 60; ++round) {
        strong::Position position;
        const int stones = static_cast<int>(random() % 200);
        for (int i = 0; i < stones; ++i) {
            const int cell = static_cast<int>(random() % BOARD_CELLS);
            if (position.at(cell) == 0) position.put(cell, static_cast<int>(random() % 2) + 1);
        }
        position.setToMove(static_cast<int>(random() % 2) + 1);
        const std::uint64_t hash = position.hash();
        const int cell = searcher.choose(position, strong::Limits{100000, 40, 3000}).cell;
        ASSERT_GE(cell, 0);
        ASSERT_EQ(position.at(cell), 0) << round;
        ASSERT_EQ(position.hash(), hash);  // the position is given back as it came
    }
    strong::Position full;  // the last empty cell, then none
    for (int cell = 0; cell + 1 < BOARD_CELLS; ++cell) full.put(cell, (cell / BOARD_SIZE + cell) % 2 + 1);
    EXPECT_EQ(searcher.choose(full, strong::Limits{100}).cell, BOARD_CELLS - 1);
    full.put(BOARD_CELLS - 1, 1);
    EXPECT_EQ(searcher.choose(full, strong::Limits{100}).cell, strong::NO_CELL);
    strong::Position empty;
    EXPECT_EQ(searcher.choose(empty, strong::Limits{100}).cell, cellOf(7, 7));
}

}  // namespace
