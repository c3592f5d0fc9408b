// The strong position's counts as a -O2 build computes them (this test's own target builds the
// position at -O2): GCC 12 once miscounted them there, which Release's -O3 and the unoptimised
// sanitized build both hid.
#include <gtest/gtest.h>

#include "game/strong/Position.h"

namespace {

int cell(int row, int col) { return row * 15 + col; }

TEST(PositionAtO2, AFourLeavesOneFiveCellAndAnOpenFourTwo) {
    strong::Position p;
    for (int col : {5, 7, 9}) p.put(cell(7, col), 1);
    p.put(cell(7, 4), 2);
    EXPECT_EQ(p.fiveCells(1), 0);
    p.put(cell(7, 8), 1);  // 5, 7, 8, 9 with a gap at 6, blocked at 4: one cell makes five
    EXPECT_EQ(p.fiveCells(1), 1);
    EXPECT_TRUE(p.makesFive(1, cell(7, 6)));

    strong::Position open;
    for (int col : {5, 6, 7, 8}) open.put(cell(3, col), 2);  // an open four: both ends make five
    EXPECT_EQ(open.fiveCells(2), 2);
    EXPECT_EQ(open.fiveCells(1), 0);
    open.put(cell(3, 4), 1);
    EXPECT_EQ(open.fiveCells(2), 1);
    open.remove(cell(3, 4));
    EXPECT_EQ(open.fiveCells(2), 2);
}

}  // namespace
