#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Positions.h"
#include "game/Evaluate.h"
#include "game/SearchBoard.h"

namespace {

int longestLine(Cells& cells, int row, int col, int value) {
    int& cell = cellAt(cells, row, col);
    cell = value;
    int best = 0;
    for (int line = 0; line < 4; ++line) best = std::max(best, lineLength(cells.data(), row, col, line));
    cell = 0;
    return best;
}

std::vector<int> frontierOf(const SearchBoard& board) {
    std::vector<int> cells;
    board.forEachFrontierCell([&](int index) { cells.push_back(index); });
    return cells;
}

std::vector<int> touchingEmptyCells(const Cells& cells) {
    std::vector<int> out;
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            if (cells[row * BOARD_SIZE + col] != 0) continue;
            bool touches = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (onBoard(row + dr, col + dc) && cells[(row + dr) * BOARD_SIZE + col + dc] != 0) touches = true;
            if (touches) out.push_back(SearchBoard::at(row, col));
        }
    return out;
}

// The search's board answers every question as the rule functions do on the plain cells.
TEST(SearchBoard, AgreesWithTheRuleFunctions) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        Position p = randomPosition(rng, 2 + round);
        Cells& cells = p.cells;
        SearchBoard board(cells.data());
        ASSERT_EQ(frontierOf(board), touchingEmptyCells(cells));

        std::vector<int> plus, minus;
        for (int row = 0; row < BOARD_SIZE; ++row)
            for (int col = 0; col < BOARD_SIZE; ++col) {
                const int index = SearchBoard::at(row, col);
                const int v = cellAt(cells, row, col);
                ASSERT_EQ(board[index], v);
                if (v == 0) {
                    for (int m : {+1, -1}) {
                        const SearchBoard::Lines lines = board.longestLines(index, m);
                        // Lengths from 4 up all read as "four or more".
                        ASSERT_EQ(std::min(lines.own, 4), std::min(longestLine(cells, row, col, m), 4));
                        ASSERT_EQ(std::min(lines.other, 4), std::min(longestLine(cells, row, col, -m), 4));
                    }
                    continue;
                }
                ASSERT_EQ(board.winnerAt(index), winnerAt(cells.data(), row, col));
                (v > 0 ? plus : minus).push_back(row * BOARD_SIZE + col);
            }
        for (int a : plus)
            for (int b : minus) {
                const int ar = a / BOARD_SIZE, ac = a % BOARD_SIZE, br = b / BOARD_SIZE, bc = b % BOARD_SIZE;
                ASSERT_EQ(board.evaluate(-1, SearchBoard::at(ar, ac), SearchBoard::at(br, bc)),
                          evaluate(cells.data(), -1, ar, ac, br, bc));
                ASSERT_EQ(board.evaluate(+1, SearchBoard::at(br, bc), SearchBoard::at(ar, ac)),
                          evaluate(cells.data(), +1, br, bc, ar, ac));
            }
    }
}

TEST(SearchBoard, PuttingAndTakingStonesKeepsEverythingInStep) {
    std::mt19937 rng(5);
    Position p = randomPosition(rng, 20);
    Cells cells = p.cells;
    SearchBoard board(cells.data());
    std::vector<std::pair<int, int>> placed;  // (row, col) in order
    std::uniform_int_distribution<int> anyCell(0, BOARD_CELLS - 1), coin(0, 2);
    for (int step = 0; step < 400; ++step) {
        if (!placed.empty() && coin(rng) == 0) {
            auto [row, col] = placed.back();
            placed.pop_back();
            board.take(SearchBoard::at(row, col));
            cellAt(cells, row, col) = 0;
        } else {
            const int i = anyCell(rng);
            if (cells[i] != 0) continue;
            const int value = step % 2 ? +1 : -1;
            const int row = i / BOARD_SIZE, col = i % BOARD_SIZE;
            board.put(SearchBoard::at(row, col), value);
            cells[i] = value;
            placed.emplace_back(row, col);
        }
        ASSERT_EQ(frontierOf(board), touchingEmptyCells(cells));
        ASSERT_EQ(board.full(), isBoardFull(cells.data()));
        for (int row = 0; row < BOARD_SIZE; ++row)
            for (int col = 0; col < BOARD_SIZE; ++col) {
                if (cellAt(cells, row, col) == 0) continue;
                ASSERT_EQ(board.winnerAt(SearchBoard::at(row, col)), winnerAt(cells.data(), row, col));
            }
    }
}

}  // namespace
