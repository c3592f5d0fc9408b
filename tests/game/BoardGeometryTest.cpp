// Where the squares lie and which square a point lies in: each the other's inverse, to the square's
// edges, and nothing off the board.
#include <gtest/gtest.h>

#include "game/BoardGeometry.h"
#include "game/Cells.h"

namespace {

TEST(BoardGeometry, EverySquareHoldsItsCentreAndItsCornersAndNoMore) {
    const float inside = BOARD_SQUARE / 2 - 0.01f;
    for (Cell cell = 0; cell < BOARD_CELLS; ++cell) {
        const Vector centre = squareCentre(rowOf(cell), colOf(cell));
        EXPECT_EQ(centre.y, BOARD_LEVEL);
        for (float dx : {0.0f, -inside, inside})
            for (float dz : {0.0f, -inside, inside}) {
                int row = -1, col = -1;
                ASSERT_TRUE(squareAt(centre.x + dx, centre.z + dz, row, col)) << cell;
                EXPECT_EQ(cellOf(row, col), cell) << dx << ", " << dz;
            }
    }
    // Row 0 is the far (top) row, column 0 the left one.
    EXPECT_GT(squareCentre(0, 0).z, squareCentre(1, 0).z);
    EXPECT_LT(squareCentre(0, 0).x, squareCentre(0, 1).x);
}

TEST(BoardGeometry, PointsBesideTheBoardAreOnNoSquare) {
    const Vector first = squareCentre(0, 0), last = squareCentre(BOARD_SIZE - 1, BOARD_SIZE - 1);
    const float beyond = BOARD_SQUARE / 2 + 0.01f;
    int row, col;
    EXPECT_FALSE(squareAt(first.x - beyond, first.z, row, col));
    EXPECT_FALSE(squareAt(first.x, first.z + beyond, row, col));
    EXPECT_FALSE(squareAt(last.x + beyond, last.z, row, col));
    EXPECT_FALSE(squareAt(last.x, last.z - beyond, row, col));
}

}  // namespace
