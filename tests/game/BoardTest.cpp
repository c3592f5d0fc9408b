#include <gtest/gtest.h>

#include "Positions.h"
#include "game/Board.h"

namespace {

// The starting cell is not part of its own count: one stone above gives 1, and an empty neighbour
// gives 0. The differing lengths expose a counter that walks a wrong direction, since swapping up
// (1) with down (2) fails both checks.
TEST(Rules, EachCounterWalksItsOwnDirection) {
    // Centre (7,7) is +1; each direction holds a different run of +1 ended by -1, empty or the edge.
    Cells cells = cellsWith({{7, 7, +1},
                             {6, 7, +1},                          // up 1, then empty
                             {8, 7, +1}, {9, 7, +1}, {10, 7, -1},  // down 2, then -1
                             {7, 6, +1}, {7, 5, +1}, {7, 4, +1},  // left 3
                             {7, 8, -1},                          // right 0
                             {6, 6, +1}, {5, 5, +1}, {4, 4, +1}, {3, 3, +1}, {2, 2, -1},  // up-left 4
                             {6, 8, +1}, {5, 9, +1},              // up-right 2
                             {8, 6, +1}});                        // down-left 1
    const int* c = cells.data();
    EXPECT_EQ(countUp(c, 7, 7), 1);
    EXPECT_EQ(countDown(c, 7, 7), 2);
    EXPECT_EQ(countLeft(c, 7, 7), 3);
    EXPECT_EQ(countRight(c, 7, 7), 0);
    EXPECT_EQ(countUpLeft(c, 7, 7), 4);
    EXPECT_EQ(countDownRight(c, 7, 7), 0);
    EXPECT_EQ(countUpRight(c, 7, 7), 2);
    EXPECT_EQ(countDownLeft(c, 7, 7), 1);
}

// Counters compare with the starting cell's value, so from an empty corner the 14 other empty
// cells of the row count as a run. That is why winnerAt needs its own test for an empty cell.
TEST(Rules, CountersStopAtTheEdgeAndCountEmptyCells) {
    Cells empty{};
    EXPECT_EQ(countRight(empty.data(), 0, 0), 14);
    EXPECT_EQ(countDownRight(empty.data(), 0, 0), 14);
    EXPECT_EQ(countUp(empty.data(), 0, 5), 0);
    EXPECT_EQ(winnerAt(empty.data(), 0, 0), 0);  // an empty cell never wins, whatever its runs

    // A row ends at column 14: the next row's first cell is not its neighbour.
    Cells cells = cellsWith({{2, 14, +1}, {3, 0, +1}, {3, 1, +1}});
    // In the flat array (2,14) is index 44 and (3,0) is index 45. A walk that only stepped the
    // index would go on into row 3 and count 2 here instead of 0.
    EXPECT_EQ(countRight(cells.data(), 2, 14), 0);
    EXPECT_EQ(countLeft(cells.data(), 3, 0), 0);
    EXPECT_EQ(countDownLeft(cells.data(), 2, 14), 0);
}

// Each line is queried from every one of its stones, because the winning move may fill any place
// in it: from the middle of a five the runs are 2 and 2, from an end 0 and 4. Multiplying the
// expected value by the colour covers both sides with one table, and 0 stays 0.
TEST(Rules, FiveOrMoreInAnyLineWins) {
    struct Case {
        const char* name;
        int row, col, dRow, dCol, length;
        int expected;
    };
    const Case cases[] = {
        {"horizontal five", 7, 3, 0, 1, 5, +1},     {"four is not enough", 7, 3, 0, 1, 4, 0},
        {"six wins too", 7, 3, 0, 1, 6, +1},        {"vertical five", 10, 14, -1, 0, 5, +1},
        {"diagonal from the corner", 0, 0, 1, 1, 5, +1}, {"anti-diagonal", 0, 14, 1, -1, 5, +1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int value : {+1, -1}) {
            Cells cells{};
            for (int i = 0; i < k.length; ++i) cellAt(cells, k.row + i * k.dRow, k.col + i * k.dCol) = value;
            for (int i = 0; i < k.length; ++i)
                EXPECT_EQ(winnerAt(cells.data(), k.row + i * k.dRow, k.col + i * k.dCol), k.expected * value);
            EXPECT_EQ(findWinner(cells.data()), k.expected * value);
        }
    }
    Cells row = cellsWith({{7, 3, 1}, {7, 4, 1}, {7, 5, 1}, {7, 6, 1}, {7, 7, 1}});
    // The cell just past a finished five is empty, so asking there reports nobody although the row
    // itself is won.
    EXPECT_EQ(winnerAt(row.data(), 7, 8), 0);
}

// The run through a cell starts at the end its line's first step reaches, wherever in the run the cell
// is; a stone that makes two fives gives the horizontal one (the design rings that one).
TEST(Rules, TheFiveThroughACellIsTheRunAroundIt) {
    Cells cells{};
    for (int i = 0; i < 6; ++i) cellAt(cells, 3 + i, 11 - i) = 2;  // six on the anti-diagonal, a colour board
    for (int at = 0; at < 6; ++at) {
        const LineRun five = fiveThrough(cells.data(), 3 + at, 11 - at);
        EXPECT_EQ(five.line, 3);
        EXPECT_EQ(five.firstRow, 3);
        EXPECT_EQ(five.firstCol, 11);
        EXPECT_EQ(five.length, 6);
        EXPECT_EQ(five.before, at);
        EXPECT_EQ(winnerAt(cells.data(), 3 + at, 11 - at), 2);
    }
    cellAt(cells, 3, 11) = 1;  // five is still enough; four is not
    EXPECT_EQ(fiveThrough(cells.data(), 6, 8).length, 5);
    cellAt(cells, 8, 6) = 0;
    EXPECT_EQ(fiveThrough(cells.data(), 6, 8).length, 0);
    EXPECT_EQ(fiveThrough(cells.data(), 0, 0).length, 0);  // an empty cell

    Cells cross{};
    for (int i = -2; i <= 2; ++i) cellAt(cross, 7 + i, 7) = cellAt(cross, 7, 7 + i) = -1;
    const LineRun both = fiveThrough(cross.data(), 7, 7);
    EXPECT_EQ(both.line, 1);
    EXPECT_EQ(both.firstCol, 5);
    EXPECT_EQ(fiveThrough(cross.data(), 5, 7).line, 0);  // from the top of the cross only the vertical one
}

// Both colours have a five here, so the answer depends on scan order alone: (2,12) is index 42 and
// (9,2) is index 137, hence -1 is met first.
TEST(Rules, FindWinnerReportsTheFirstFiveInRowMajorOrder) {
    Cells cells{};
    for (int i = 0; i < 5; ++i) {
        cellAt(cells, 9, 2 + i) = +1;  // later rows
        cellAt(cells, 2 + i, 12) = -1;  // starts at row 2
    }
    EXPECT_EQ(findWinner(cells.data()), -1);
    cellAt(cells, 0, 0) = +1;  // a lone stone first changes nothing
    EXPECT_EQ(findWinner(cells.data()), -1);
}

TEST(Rules, FullBoard) {
    Cells cells = tieBoard();
    EXPECT_TRUE(isBoardFull(cells.data()));
    EXPECT_EQ(findWinner(cells.data()), 0);
    // The last cell, index 224, is the one emptied, so a scan that ends one cell early would still
    // call the board full.
    cellAt(cells, 14, 14) = 0;
    EXPECT_FALSE(isBoardFull(cells.data()));
}

TEST(BoardRecord, PlacesTheCurrentValueAndRecordsTheWinner) {
    Board board;
    EXPECT_EQ(board.current, +1);
    EXPECT_EQ(board.winner(), 0);
    EXPECT_EQ(board.moves, 0);
    for (int col = 3; col < 7; ++col) ASSERT_TRUE(board.place(7, col));
    EXPECT_EQ(board.winner(), 0);
    EXPECT_EQ(board.current, +1);  // place leaves the turn alone
    board.switchPlayer();
    ASSERT_TRUE(board.place(0, 0));
    EXPECT_EQ(board.cells[0], -1);
    board.switchPlayer();
    // This fills the gap after columns 3 to 6 and makes the five. The count is then 6: four
    // stones, the one at (0,0) and this one.
    ASSERT_TRUE(board.place(7, 7));
    EXPECT_EQ(board.winner(), +1);
    EXPECT_EQ(board.moves, 6);

    int out[BOARD_CELLS];
    board.copyCells(out);
    EXPECT_EQ(out[7 * BOARD_SIZE + 7], +1);
    EXPECT_EQ(out[0], -1);

    board.reset();
    EXPECT_EQ(board.moves, 0);
    EXPECT_EQ(board.winner(), 0);
    EXPECT_EQ(board.cells[0], 0);
}

TEST(BoardRecord, RefusesCellsOutsideTheBoardOrTaken) {
    Board board;
    ASSERT_TRUE(board.place(4, 4));
    const Board before = board;
    // Row and column must each be checked on their own: (0,15) would be flat index 15, which is
    // the free cell (1,0), so a test on the index alone would accept it.
    const int targets[][2] = {{-1, 0}, {0, 15}, {15, 3}, {0, -1}, {4, 4}};
    for (auto [row, col] : targets) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        EXPECT_FALSE(board.place(row, col));
        EXPECT_EQ(board.moves, before.moves);
        EXPECT_EQ(board.current, before.current);
        EXPECT_TRUE(std::equal(std::begin(board.cells), std::end(board.cells), std::begin(before.cells)));
    }
}

TEST(BoardRecord, FullAfter225PlacementsAsTheRuleFunctionSays) {
    Board board;
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            EXPECT_FALSE(board.isFull());
            // The turn is set by hand to the pattern's value for this cell, so the fill does not
            // depend on alternating sides.
            board.current = tieValue(row, col);
            ASSERT_TRUE(board.place(row, col));
        }
    EXPECT_TRUE(board.isFull());
    EXPECT_TRUE(isBoardFull(board.cells));
    EXPECT_EQ(board.winner(), 0);
}

}  // namespace
