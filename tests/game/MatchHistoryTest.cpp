// A match started from a position, moves taken back, a player that loses by a fault, and a player
// that thinks on its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/Match.h"
#include "game/ThreadedPlayer.h"

namespace {

int cell(int row, int col) { return row * BOARD_SIZE + col; }

// Plays its list, then answers nothing (or gives up with `fault` once the list is used up); counts
// its calls and remembers the opponent's last move it was told.
class ListPlayer : public Player {
public:
    explicit ListPlayer(std::vector<int> cells, std::wstring fault = {})
        : Player(nullptr), cells_(std::move(cells)), giveUp_(std::move(fault)) {}
    bool move(int& row, int& col, int[], int lastRow, int lastCol) override {
        ++calls;
        lastSeen = onBoard(lastRow, lastCol) ? cell(lastRow, lastCol) : -1;
        if (next_ >= cells_.size()) {
            fault_ = giveUp_;
            return false;
        }
        row = cells_[next_] / BOARD_SIZE;
        col = cells_[next_++] % BOARD_SIZE;
        return true;
    }
    std::wstring fault() const override { return fault_; }
    std::atomic<int> calls{0};
    int lastSeen = -2;

private:
    std::vector<int> cells_;
    std::size_t next_ = 0;
    std::wstring giveUp_, fault_;
};

TEST(MatchHistory, StartsFromAPositionWithTheRightSideToMove) {
    auto* second = new ListPlayer({cell(0, 0)});
    Match match(std::make_unique<ListPlayer>(std::vector<int>{}), std::unique_ptr<Player>(second));
    ASSERT_TRUE(match.startFrom({cell(7, 7), cell(7, 8), cell(8, 8)}));
    EXPECT_EQ(match.playerToMove(), 2);
    EXPECT_EQ(match.board().moves, 3);
    EXPECT_EQ(match.board().current, -1);
    const Turn turn = match.play();
    EXPECT_TRUE(turn.placed);
    EXPECT_EQ(second->lastSeen, cell(8, 8)) << "the last loaded move is the opponent's last move";
    EXPECT_EQ(match.moves().size(), 4u);
    EXPECT_FALSE(match.startFrom({})) << "only before the match begins";
}

TEST(MatchHistory, RefusesPositionsThatCannotArise) {
    const std::vector<std::vector<int>> refused = {
        {cell(7, 7), cell(7, 7)},                        // on a stone
        {cell(7, 7), BOARD_CELLS},                       // off the board
        {0, 15, 1, 16, 2, 17, 3, 18, 4, 19},             // a move after a five
    };
    for (const std::vector<int>& cells : refused) {
        Match match(std::make_unique<ListPlayer>(std::vector<int>{}), std::make_unique<ListPlayer>(std::vector<int>{}));
        EXPECT_FALSE(match.startFrom(cells));
        EXPECT_EQ(match.board().moves, 0);
        EXPECT_TRUE(match.moves().empty());
    }
    // A won position is one: the match is over from the start.
    Match won(std::make_unique<ListPlayer>(std::vector<int>{}), std::make_unique<ListPlayer>(std::vector<int>{}));
    ASSERT_TRUE(won.startFrom({0, 15, 1, 16, 2, 17, 3, 18, 4}));
    EXPECT_EQ(won.outcome().kind, Outcome::WON);
    EXPECT_EQ(won.outcome().winner, 1);
}

TEST(MatchHistory, TakingBackUndoesMovesAndTheEndTheyMade) {
    Match match(std::make_unique<ListPlayer>(std::vector<int>{0, 1, 2, 3, 4, 100}),
                std::make_unique<ListPlayer>(std::vector<int>{15, 16, 17, 18, 200}));
    while (!match.over()) match.play();
    ASSERT_EQ(match.outcome().kind, Outcome::WON);
    ASSERT_EQ(match.moves().size(), 9u);

    EXPECT_FALSE(match.takeBack(10));
    EXPECT_EQ(match.moves().size(), 9u);
    ASSERT_TRUE(match.takeBack(1));  // the five goes
    EXPECT_FALSE(match.over());
    EXPECT_EQ(match.playerToMove(), 1);
    EXPECT_EQ(match.board().winner(), 0);
    ASSERT_TRUE(match.takeBack(2));
    EXPECT_EQ(match.moves(), (std::vector<int>{0, 15, 1, 16, 2, 17}));
    EXPECT_EQ(match.board().moves, 6);
    int cells[BOARD_CELLS];
    match.board().copyCells(cells);
    EXPECT_EQ(cells[3], 0);
    EXPECT_EQ(cells[18], 0);
    EXPECT_EQ(cells[17], -1);
    // The players go on from their lists: the first plays 4 now, on a board without 3 and 18.
    const Turn turn = match.play();
    EXPECT_EQ(turn.player, 1);
    EXPECT_TRUE(turn.placed);

    ASSERT_TRUE(match.takeBack(static_cast<int>(match.moves().size())));
    EXPECT_EQ(match.board().moves, 0);
    EXPECT_EQ(match.playerToMove(), 1);
}

TEST(MatchHistory, AnIllegalMoveTakenBackLeavesTheMatchPlaying) {
    Match match(std::make_unique<ListPlayer>(std::vector<int>{cell(7, 7), cell(7, 7)}),
                std::make_unique<ListPlayer>(std::vector<int>{cell(6, 6)}));
    match.play();
    match.play();
    match.play();  // on its own stone
    ASSERT_EQ(match.outcome().kind, Outcome::ILLEGAL);
    ASSERT_TRUE(match.takeBack(1));
    EXPECT_FALSE(match.over());
    EXPECT_EQ(match.playerToMove(), 2);
}

TEST(MatchHistory, APlayerThatCannotAnswerLosesWithItsReason) {
    Match match(std::make_unique<ListPlayer>(std::vector<int>{cell(7, 7)}),
                std::make_unique<ListPlayer>(std::vector<int>{}, L"no move in 2000 ms"));
    match.play();
    const Turn turn = match.play();
    EXPECT_TRUE(turn.asked);
    EXPECT_FALSE(turn.answered);
    ASSERT_TRUE(match.over());
    const Outcome outcome = match.outcome();
    EXPECT_EQ(outcome.kind, Outcome::FAULT);
    EXPECT_EQ(outcome.player, 2);
    EXPECT_EQ(outcome.winner, 1);
    const ResultTexts texts = resultTexts(outcome);
    EXPECT_EQ(texts.first, L"Player 2: no move in 2000 ms");
    EXPECT_EQ(texts.second, L"Player 1 has won the game");
    EXPECT_FALSE(match.play().asked);

    // Taken back, the fault is forgotten (the player may answer now).
    ASSERT_TRUE(match.takeBack(1));
    EXPECT_FALSE(match.over());
}

// Blocks until released, then answers the centre.
class GatedPlayer : public Player {
public:
    GatedPlayer() : Player(nullptr) {}
    bool move(int& row, int& col, int cells[], int, int) override {
        thinker = std::this_thread::get_id();
        sawCentre = cells[cell(7, 7)];
        while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        row = col = 7;
        return !refuse;
    }
    std::wstring fault() const override { return refuse ? L"gone" : L""; }
    std::atomic<bool> open{false};
    bool refuse = false;
    std::thread::id thinker;
    int sawCentre = -9;
};

TEST(ThreadedPlayer, ThinksOffTheCallersThreadAndAnswersWhenDone) {
    auto* inner = new GatedPlayer;
    ThreadedPlayer player{std::unique_ptr<Player>(inner)};
    int cells[BOARD_CELLS] = {};
    cells[cell(7, 7)] = 0;
    int row = -1, col = -1;
    EXPECT_FALSE(player.move(row, col, cells, -1, -1));
    EXPECT_TRUE(player.thinking());
    cells[cell(7, 7)] = 5;  // the caller's array is not the one thought about
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(player.move(row, col, cells, -1, -1));
    inner->open = true;
    bool answered = false;
    for (int i = 0; i < 5000 && !answered; ++i) {
        answered = player.move(row, col, cells, -1, -1);
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, 7);
    EXPECT_FALSE(player.thinking());
    EXPECT_NE(inner->thinker, std::this_thread::get_id());
    EXPECT_EQ(inner->sawCentre, 0);
    EXPECT_GE(player.thinkingSeconds(), 0.003) << "the thread's own time, milliseconds and all";
    EXPECT_TRUE(player.fault().empty());
}

TEST(ThreadedPlayer, PassesOnTheInnerPlayersFaultAndWaitsForItWhenItGoes) {
    auto* inner = new GatedPlayer;
    inner->refuse = true;
    {
        ThreadedPlayer player{std::unique_ptr<Player>(inner)};
        int cells[BOARD_CELLS] = {};
        int row, col;
        EXPECT_FALSE(player.move(row, col, cells, -1, -1));
        inner->open = true;
        for (int i = 0; i < 5000 && player.thinking(); ++i) {
            player.move(row, col, cells, -1, -1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(player.fault(), L"gone");
    }
    auto* slow = new GatedPlayer;
    {
        ThreadedPlayer player{std::unique_ptr<Player>(slow)};
        int cells[BOARD_CELLS] = {};
        int row, col;
        player.move(row, col, cells, -1, -1);
        slow->open = true;  // destroyed while thinking: waits for the thread, no crash
    }
}

}  // namespace
