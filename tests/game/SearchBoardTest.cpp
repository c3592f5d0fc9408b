/*
 * Checks SearchBoard against the plain functions lineLength, winnerAt, isBoardFull and evaluate.
 * Each test holds a Cells array beside the board, and the helpers work out from that array by
 * brute force what the board should answer. One test builds a fresh board for each random
 * position; the other changes a single board through put and take. There the array must get the
 * same change in the same step, before the two are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "Positions.h"
#include "game/Evaluate.h"
#include "game/SearchBoard.h"

namespace {

// The cell must be empty on entry: a stone is set there for the measurement and the cell is then
// cleared to 0, so a stone already on it would be lost. The length is not capped.
int longestLine(Cells& cells, int row, int col, int value) {
    int& cell = cellAt(cells, row, col);
    cell = value;
    int best = 0;
    for (int line = 0; line < 4; ++line) best = std::max(best, lineLength(cells.data(), row, col, line));
    cell = 0;
    return best;
}

// Every empty cell where a stone of -m makes three or more, or one of m at least ownAtLeast.
std::vector<int> cellsWithLines(Cells& cells, int m, int ownAtLeast) {
    std::vector<int> out;
    // Row by row, because the result is compared as a vector with the order in which nextCell
    // hands out its cells.
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            if (cellAt(cells, row, col) != 0) continue;
            // The bar for -m stays at three whatever ownAtLeast is. With ownAtLeast 2, one
            // neighbouring stone of m is enough, while -m needs two in line with the cell.
            if (longestLine(cells, row, col, -m) >= 3 || longestLine(cells, row, col, m) >= ownAtLeast)
                out.push_back(SearchBoard::at(row, col));
        }
    return out;
}

std::vector<int> walk(const SearchBoard& board, int m, int ownAtLeast) {
    std::vector<int> out;
    // NONE is both the start value and the end mark; each index found is passed back in to get the
    // one after it.
    for (int i = SearchBoard::NONE; (i = board.nextCell(i, m, ownAtLeast)) != SearchBoard::NONE;) out.push_back(i);
    return out;
}

// The line lengths and cell sets the board keeps match the plain cells.
void expectLinesOf(const SearchBoard& board, Cells& cells) {
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            // Occupied cells must be skipped here, since longestLine would wipe their stones from
            // the array.
            if (cellAt(cells, row, col) != 0) continue;
            for (int m : {+1, -1}) {
                // Lengths from 4 up all read as "four or more".
                const SearchBoard::Lines lines = board.longestLines(SearchBoard::at(row, col), m);
                ASSERT_EQ(lines.own, std::min(longestLine(cells, row, col, m), 4)) << row << "," << col;
                ASSERT_EQ(lines.other, std::min(longestLine(cells, row, col, -m), 4)) << row << "," << col;
            }
        }
    // The search asks for own lines of two, three or four depending on the move count, so all
    // three thresholds are tried for both values.
    for (int m : {+1, -1})
        for (int ownAtLeast = 2; ownAtLeast <= 4; ++ownAtLeast)
            ASSERT_EQ(walk(board, m, ownAtLeast), cellsWithLines(cells, m, ownAtLeast)) << m << " " << ownAtLeast;
}

// The search's board answers every question as the rule functions do on the plain cells.
TEST(SearchBoard, AgreesWithTheRuleFunctions) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        // Between 2 and 61 stones. Two is the least that gives a stone of each value, which the
        // pairs of A and B below need.
        Position p = randomPosition(rng, 2 + round);
        Cells& cells = p.cells;
        SearchBoard board(cells.data());
        // A failed ASSERT inside the helper only returns from the helper; this wrapper makes it
        // end the test too.
        ASSERT_NO_FATAL_FAILURE(expectLinesOf(board, cells));

        std::vector<int> plus, minus;
        for (int row = 0; row < BOARD_SIZE; ++row)
            for (int col = 0; col < BOARD_SIZE; ++col) {
                const int index = SearchBoard::at(row, col);
                const int v = cellAt(cells, row, col);
                ASSERT_EQ(board[index], v);
                if (v == 0) continue;
                ASSERT_EQ(board.winnerAt(index), winnerAt(cells.data(), row, col));
                (v > 0 ? plus : minus).push_back(row * BOARD_SIZE + col);
            }
        // Any stone of each value as A and B; the leaf's verdict follows the rule functions.
        for (int a : plus)
            for (int b : minus)
                for (auto [aCell, bCell, side] : {std::tuple(a, b, -1), std::tuple(b, a, +1)}) {
                    // A is a stone of -side and B one of side: with side -1, A is a +1 stone and B
                    // a -1 stone.
                    const int ar = aCell / BOARD_SIZE, ac = aCell % BOARD_SIZE;
                    const int br = bCell / BOARD_SIZE, bc = bCell % BOARD_SIZE;
                    const SearchBoard::Leaf leaf = board.leaf(side, SearchBoard::at(ar, ac), SearchBoard::at(br, bc));
                    ASSERT_EQ(leaf.winner, winnerAt(cells.data(), ar, ac));
                    // Once there is a winner, the full flag and the score are not compared.
                    if (leaf.winner != 0) continue;
                    ASSERT_EQ(leaf.full, isBoardFull(cells.data()));
                    ASSERT_EQ(leaf.score, evaluate(cells.data(), side, ar, ac, br, bc));
                }
    }
}

TEST(SearchBoard, PuttingAndTakingStonesKeepsEverythingInStep) {
    std::mt19937 rng(5);
    Position p = randomPosition(rng, 20);
    Cells cells = p.cells;
    SearchBoard board(cells.data());
    // Holds only the stones put by this test, so the 20 of the starting position are never taken.
    // Stones come off in reverse order, last put first.
    std::vector<std::pair<int, int>> placed;  // (row, col) in order
    // The coin shows 0, 1 or 2, so about one step in three takes a stone back and the board tends
    // to fill.
    std::uniform_int_distribution<int> anyCell(0, BOARD_CELLS - 1), coin(0, 2);
    for (int step = 0; step < 200; ++step) {
        if (!placed.empty() && coin(rng) == 0) {
            auto [row, col] = placed.back();
            placed.pop_back();
            board.take(SearchBoard::at(row, col));
            cellAt(cells, row, col) = 0;
        } else {
            const int i = anyCell(rng);
            // An occupied cell uses up the step without a change, so put only ever gets an empty
            // cell.
            if (cells[i] != 0) continue;
            // The value follows the step number, not the last stone: if step 4 takes one back,
            // steps 3 and 5 can both put +1.
            const int value = step % 2 ? +1 : -1;
            const int row = i / BOARD_SIZE, col = i % BOARD_SIZE;
            board.put(SearchBoard::at(row, col), value);
            cells[i] = value;
            placed.emplace_back(row, col);
        }
        // Comparing after each change makes a failure point at the put or take that caused it.
        ASSERT_NO_FATAL_FAILURE(expectLinesOf(board, cells));
        ASSERT_EQ(board.full(), isBoardFull(cells.data()));
        for (int row = 0; row < BOARD_SIZE; ++row)
            for (int col = 0; col < BOARD_SIZE; ++col) {
                if (cellAt(cells, row, col) == 0) continue;
                ASSERT_EQ(board.winnerAt(SearchBoard::at(row, col)), winnerAt(cells.data(), row, col));
            }
    }
}

}  // namespace
