// The position keeps every empty cell's shapes, scores and the threat counts up to date stone by
// stone: after any sequence of moves and take-backs it must agree with one set up from scratch.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Positions.h"

namespace {

void expectSame(const strong::Position& kept, const strong::Position& fresh) {
    ASSERT_EQ(kept.hash(), fresh.hash());
    for (int colour = 1; colour <= 2; ++colour) {
        ASSERT_EQ(kept.totalScore(colour), fresh.totalScore(colour));
        ASSERT_EQ(kept.fiveCells(colour), fresh.fiveCells(colour));
        ASSERT_EQ(kept.winningCells(colour), fresh.winningCells(colour));
        for (int cell = 0; cell < BOARD_CELLS; ++cell) {
            ASSERT_EQ(kept.at(cell), fresh.at(cell));
            if (kept.at(cell) != 0) continue;
            ASSERT_EQ(kept.cellScore(colour, cell), fresh.cellScore(colour, cell)) << cell;
            ASSERT_EQ(kept.nearStones(cell), fresh.nearStones(cell)) << cell;
            for (int line = 0; line < 4; ++line) ASSERT_EQ(kept.shape(colour, cell, line), fresh.shape(colour, cell, line));
        }
    }
}

// The shape of a line read straight from the stones, as the rule's table gives it: what the
// position keeps stone by stone must be this.
strong::Shape shapeOnTheBoard(const strong::Position& p, int colour, int cell, int line) {
    static constexpr int STEP_ROW[4] = {1, 0, 1, 1}, STEP_COL[4] = {0, 1, 1, -1};
    const int reach = strong::reach(p.exactFive()), row = cell / p.size(), col = cell % p.size();
    int key = 0, weight = 1;
    for (int k = -reach; k <= reach; ++k) {
        if (k == 0) continue;
        const int r = row + k * STEP_ROW[line], c = col + k * STEP_COL[line];
        const int stone = p.inside(r, c) ? p.at(r * p.size() + c) : -1;
        key += (stone == 0 ? 0 : stone == colour ? 1 : 2) * weight;
        weight *= 3;
    }
    return strong::lineShape(key, p.exactFive());
}

void expectShapesOfTheBoard(const strong::Position& p) {
    for (int colour = 1; colour <= 2; ++colour)
        for (int cell = 0; cell < p.cells(); ++cell)
            for (int line = 0; line < 4 && p.at(cell) == 0; ++line)
                ASSERT_EQ(p.shape(colour, cell, line), shapeOnTheBoard(p, colour, cell, line))
                    << "colour " << colour << ", cell " << cell << ", line " << line;
}

strong::Position rebuilt(const strong::Position& from) {
    strong::Position fresh;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (from.at(cell) != 0) fresh.put(cell, from.at(cell));
    fresh.setToMove(from.toMove());
    return fresh;
}

TEST(Position, IncrementalStateMatchesAFreshSetUpThroughPlaysAndTakeBacks) {
    std::mt19937 random(7);
    strong::Position position;
    std::vector<int> played;
    for (int step = 0; step < 400; ++step) {
        const bool takeBack = !played.empty() && (random() % 3 == 0 || played.size() > 60);
        if (takeBack) {
            position.take(played.back());
            played.pop_back();
        } else {
            int cell;
            do {  // mostly near the centre, so lines form
                cell = cellOf(4 + static_cast<int>(random() % 7), 4 + static_cast<int>(random() % 7));
                if (random() % 5 == 0) cell = static_cast<int>(random() % BOARD_CELLS);
            } while (position.at(cell) != 0);
            position.play(cell);
            played.push_back(cell);
        }
        expectSame(position, rebuilt(position));
        expectShapesOfTheBoard(position);
    }
}

// The same on the largest board under exactly five, where a fifth cell each side counts.
TEST(Position, KeepsTheShapesOfTheBoardOnTwentyByTwentyUnderExactlyFive) {
    std::mt19937 random(11);
    strong::Position position(strong::MAX_SIZE, true);
    std::vector<int> played;
    for (int step = 0; step < 300; ++step) {
        if (!played.empty() && (random() % 3 == 0 || played.size() > 80)) {
            position.take(played.back());
            played.pop_back();
        } else {
            int cell;
            do cell = (6 + static_cast<int>(random() % 8)) * strong::MAX_SIZE + static_cast<int>(random() % strong::MAX_SIZE);
            while (position.at(cell) != 0);
            position.play(cell);
            played.push_back(cell);
        }
        expectShapesOfTheBoard(position);
    }
}

TEST(Position, CountsFivesAndUnstoppableFoursForEachColour) {
    strong::Position position;
    setUp(position, {"", "", "", "", "", "", "",
                     "....xxx........",   // open three: two cells make an open four
                     "",
                     "oooo.x..."},        // four on the edge: one cell makes five
          1);
    EXPECT_EQ(position.fiveCells(2), 1);
    EXPECT_TRUE(position.makesFive(2, cellOf(9, 4)));
    EXPECT_EQ(position.fiveCells(1), 0);
    EXPECT_EQ(position.winningCells(1), 2);  // (7,3) and (7,7)
    EXPECT_TRUE(position.makesWin(1, cellOf(7, 3)));
    EXPECT_TRUE(position.makesFour(1, cellOf(7, 2)));  // x.xxx: a split four
}

}  // namespace
