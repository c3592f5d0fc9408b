#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "Positions.h"
#include "game/Board.h"
#include "game/P1.h"
#include "game/P2.h"
#include "game/Random.h"

namespace {

SeedSource fixed(std::int64_t seed) {
    return [seed] { return seed; };
}

// The cells as a player sees them: its own stones -1.
Cells viewOf(const Board& board, bool ownStonesPositive) {
    Cells cells;
    board.copyCells(cells.data());
    if (ownStonesPositive)
        for (int& v : cells) v = -v;
    return cells;
}

// Plays the two players against each other from the board as it is, players[turn] to move and told of
// (lastRow, lastCol), up to move 40 or a win. After each move the mover's hash is that of the board as
// it sees it and its last move the one it made; with `counted`, its count grows by one for its own moves
// and one for each opponent move it is told about after its opening.
void playOut(Board& board, SearchingPlayer* players[2], int turn, int lastRow, int lastCol, bool counted) {
    for (int move = board.moves + 1; move <= 40 && board.winner() == 0; ++move) {
        SCOPED_TRACE(testing::Message() << "move " << move);
        int scratch[BOARD_CELLS], row, col;
        board.copyCells(scratch);
        ASSERT_TRUE(players[turn]->move(row, col, scratch, lastRow, lastCol));
        ASSERT_TRUE(board.place(row, col));
        board.switchPlayer();
        SearchingPlayer& p = *players[turn];
        EXPECT_EQ(p.hash(), hashCells(viewOf(board, turn == 0).data(), p.keys()));
        EXPECT_EQ(std::pair(p.lastOwnRow(), p.lastOwnCol()), std::pair(row, col));
        // The first player hears of every stone but its first; the second misses the first player's opening too.
        if (counted) {
            EXPECT_EQ(p.moveCount(), board.moves - (turn == 0 ? 0 : 1));
        }
        lastRow = row;
        lastCol = col;
        turn = 1 - turn;
    }
}

TEST(Generator, FollowsItsRecurrence) {
    seedRandom(1);
    EXPECT_EQ(nextRandom(), 41);
    EXPECT_EQ(nextRandom(), 18467);
    EXPECT_EQ(nextRandom(), 6334);
    seedRandom(0xFFFFFFFFu);  // the state wraps modulo 2^32
    const std::uint32_t state = 0xFFFFFFFFu * 214013u + 2531011u;
    EXPECT_EQ(nextRandom(), static_cast<int>((state >> 16) & 0x7FFF));
}

TEST(Players, OpenAtTheirFixedCellsWhateverTheOpponentPlayed) {
    Board board;
    P1 first(nullptr, fixed(123));
    P2 second(nullptr, fixed(456));
    int row = -1, col = -1, scratch[BOARD_CELLS];

    board.copyCells(scratch);
    ASSERT_TRUE(first.move(row, col, scratch, -1, -1));
    EXPECT_EQ(std::pair(row, col), std::pair(7, 8));
    EXPECT_EQ(first.moveCount(), 1);
    EXPECT_FALSE(first.firstMove());
    EXPECT_EQ(std::pair(first.lastOwnRow(), first.lastOwnCol()), std::pair(7, 8));
    ASSERT_TRUE(board.place(row, col));
    board.switchPlayer();
    EXPECT_EQ(first.hash(), hashCells(viewOf(board, true).data(), first.keys()));

    board.copyCells(scratch);
    ASSERT_TRUE(second.move(row, col, scratch, 7, 8));
    EXPECT_EQ(std::pair(row, col), std::pair(6, 7));
    EXPECT_EQ(second.moveCount(), 1);
    ASSERT_TRUE(board.place(row, col));
    EXPECT_EQ(second.hash(), hashCells(viewOf(board, false).data(), second.keys()));
}

// A first player other than the design's (a person, another engine) may open anywhere, on the
// second player's opening cell too: wherever it is, the answer is a free cell, the design's own
// opening wherever that is free, and the player's hash is that of the board it answered on.
TEST(Players, TheSecondOpensOnAFreeCellWhereverTheFirstOpened) {
    for (int first = 0; first < BOARD_CELLS; ++first) {
        SCOPED_TRACE(testing::Message() << "first stone at " << first / BOARD_SIZE << "," << first % BOARD_SIZE);
        Board board;
        ASSERT_TRUE(board.place(first / BOARD_SIZE, first % BOARD_SIZE));
        board.switchPlayer();
        P2 second(nullptr, fixed(3));
        int row = -1, col = -1, scratch[BOARD_CELLS];
        board.copyCells(scratch);
        ASSERT_TRUE(second.move(row, col, scratch, first / BOARD_SIZE, first % BOARD_SIZE));
        if (first != 6 * BOARD_SIZE + 7) {
            EXPECT_EQ(std::pair(row, col), std::pair(6, 7));
            continue;
        }
        EXPECT_EQ(std::pair(row, col), std::pair(7, 7));  // beside the stone, nearest the centre
        ASSERT_TRUE(board.place(row, col));
        EXPECT_EQ(second.hash(), hashCells(viewOf(board, false).data(), second.keys()));
        EXPECT_EQ(std::pair(second.lastOwnRow(), second.lastOwnCol()), std::pair(7, 7));
    }
}

// After an opening searched on a taken cell the player goes on as after its own opening: every move
// on a free cell, its hash in step with the board.
TEST(Players, GoOnInStepAfterASearchedOpening) {
    Board board;
    ASSERT_TRUE(board.place(6, 7));  // the person's opening
    board.switchPlayer();
    P1 first(nullptr, fixed(11));  // answers as the person would go on: its own opening, then searches
    P2 second(nullptr, fixed(11));
    SearchingPlayer* players[2] = {&first, &second};
    playOut(board, players, 1, 6, 7, false);
}

TEST(Players, DrawTheirKeysFromTheSeed) {
    P1 a(nullptr, fixed(99));
    P2 b(nullptr, fixed(99));
    P1 c(nullptr, fixed(100));
    int row, col, scratch[BOARD_CELLS] = {};
    for (Player* p : {static_cast<Player*>(&a), static_cast<Player*>(&b), static_cast<Player*>(&c)}) {
        std::fill(std::begin(scratch), std::end(scratch), 0);
        p->move(row, col, scratch, -1, -1);
    }
    EXPECT_EQ(std::memcmp(a.keys(), b.keys(), sizeof(KeyTable)), 0);  // same second, same keys
    EXPECT_NE(std::memcmp(a.keys(), c.keys(), sizeof(KeyTable)), 0);
    seedRandom(99);
    EXPECT_EQ(a.keys()[0][0][0], nextRandom());
    EXPECT_EQ(a.keys()[0][0][1], nextRandom());
    EXPECT_EQ(a.keys()[0][0][2], nextRandom());
    EXPECT_EQ(a.keys()[0][1][0], nextRandom());
}

// Each player searches with its own stones as -1, whatever their value on the match board: given its
// own open four, either player completes five at the earlier end.
TEST(Players, SearchWithTheirOwnStones) {
    for (int first : {1, 0}) {
        SCOPED_TRACE(first ? "first player" : "second player");
        std::unique_ptr<SearchingPlayer> player;
        if (first)
            player = std::make_unique<P1>(nullptr, fixed(5));
        else
            player = std::make_unique<P2>(nullptr, fixed(5));
        int row, col, scratch[BOARD_CELLS] = {};
        player->move(row, col, scratch, -1, -1);  // the opening, at (7, 8) or (6, 7)

        const int own = first ? +1 : -1;
        Board board;
        for (auto [r, c] : {std::pair{row, col}, {row + 1, col}, {row + 2, col}, {row + 3, col}})
            board.cells[r * BOARD_SIZE + c] = own;
        for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {0, 4}}) board.cells[r * BOARD_SIZE + c] = -own;
        const int openingRow = row, openingCol = col;
        board.copyCells(scratch);
        ASSERT_TRUE(player->move(row, col, scratch, 0, 4));
        EXPECT_EQ(std::pair(row, col), std::pair(openingRow - 1, openingCol));
    }
}

// Over a whole match each player's hash and count stay in step with the board.
TEST(Players, KeepHashAndCountInStepWithTheBoard) {
    Board board;
    P1 first(nullptr, fixed(7));
    P2 second(nullptr, fixed(7));
    SearchingPlayer* players[2] = {&first, &second};
    playOut(board, players, 0, -1, -1, true);
}

}  // namespace
