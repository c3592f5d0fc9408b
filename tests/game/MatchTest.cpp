/*
 * Drives whole matches with scripted players and checks who is asked, what they are told and how
 * the match ends. Each call to play asks at most one player; the answer goes onto the board, and
 * the turn passes only once a stone is placed. The scripted players write each question into logs
 * owned by the fixture, so a test can compare the number of questions with the stones on the
 * board. The last test leaves the scripts aside and checks the opening moves of players the match
 * supplies itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "Positions.h"
#include "game/Match.h"

namespace {

// Answers from a script and remembers what it was asked with.
class ScriptedPlayer : public Player {
public:
    // The cells are copied at the time of asking, so later stones do not alter what a test finds
    // in the log.
    struct Asked {
        int lastRow, lastCol;
        Cells cells;
    };

    // The log is held by reference and must outlive the player; the script is taken over by value.
    explicit ScriptedPlayer(std::vector<std::pair<int, int>> script, std::vector<Asked>& log)
        : Player(nullptr), script_(std::move(script)), log_(log) {}

    // The question is logged before the script is consulted, so an unanswered one counts too. Once
    // the script runs out, row and col stay untouched and every further call returns false.
    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override {
        Asked a{lastRow, lastCol, {}};
        std::copy(cells, cells + BOARD_CELLS, a.cells.begin());
        log_.push_back(a);
        if (next_ >= script_.size()) return false;  // no answer yet
        std::tie(row, col) = script_[next_++];
        return true;
    }

private:
    std::vector<std::pair<int, int>> script_;
    std::size_t next_ = 0;
    std::vector<Asked>& log_;
};

// The logs are declared before match so that they are destroyed after it, while the players still
// refer to them. Moving a Scripted would leave its players writing to the old object's logs.
struct Scripted {
    std::vector<ScriptedPlayer::Asked> firstLog, secondLog;
    std::unique_ptr<Match> match;

    Scripted(std::vector<std::pair<int, int>> first, std::vector<std::pair<int, int>> second) {
        match = std::make_unique<Match>(std::make_unique<ScriptedPlayer>(std::move(first), firstLog),
                                        std::make_unique<ScriptedPlayer>(std::move(second), secondLog));
    }
    // The cap keeps a player whose script has run out from looping forever, since the match then
    // never ends. 300 leaves room above the 225 moves that fill the board.
    void playOut() {
        for (int i = 0; i < 300 && !match->over(); ++i) match->play();
    }
};

TEST(Match, AlternatesAndTellsEachPlayerTheOtherOnesMove) {
    Scripted s({{7, 8}, {0, 0}}, {{6, 7}});
    EXPECT_EQ(s.match->playerToMove(), 1);
    Turn t = s.match->play();
    EXPECT_TRUE(t.asked && t.answered && t.placed);
    EXPECT_EQ(t.player, 1);
    EXPECT_EQ(std::pair(t.row, t.col), std::pair(7, 8));
    EXPECT_EQ(s.match->playerToMove(), 2);

    t = s.match->play();
    EXPECT_EQ(t.player, 2);
    EXPECT_EQ(std::pair(t.row, t.col), std::pair(6, 7));
    EXPECT_EQ(s.match->board().cells[7 * BOARD_SIZE + 8], +1);
    EXPECT_EQ(s.match->board().cells[6 * BOARD_SIZE + 7], -1);

    ASSERT_EQ(s.firstLog.size(), 1u);
    // Before any stone is placed there is no last move, which the first player sees as -1, -1.
    EXPECT_EQ(std::pair(s.firstLog[0].lastRow, s.firstLog[0].lastCol), std::pair(-1, -1));
    ASSERT_EQ(s.secondLog.size(), 1u);
    EXPECT_EQ(std::pair(s.secondLog[0].lastRow, s.secondLog[0].lastCol), std::pair(7, 8));
    EXPECT_EQ(s.secondLog[0].cells, cellsWith({{7, 8, +1}}));  // the board's cells as they are

    s.match->play();
    EXPECT_EQ(std::pair(s.firstLog[1].lastRow, s.firstLog[1].lastCol), std::pair(6, 7));
    EXPECT_FALSE(s.match->over());
}

// The second player has no script at all, so three calls give three logged questions while the
// board keeps its single stone and the turn stays with player 2.
TEST(Match, APlayerWithoutAnAnswerIsAskedAgain) {
    Scripted s({{7, 8}}, {});
    s.match->play();
    for (int i = 0; i < 3; ++i) {
        const Turn t = s.match->play();
        EXPECT_TRUE(t.asked);
        EXPECT_FALSE(t.answered);
        EXPECT_EQ(s.match->playerToMove(), 2);
    }
    EXPECT_EQ(s.secondLog.size(), 3u);
    EXPECT_EQ(s.match->board().moves, 1);
}

TEST(Match, FiveEndsTheMatchForItsMaker) {
    for (int winner : {1, 2}) {
        SCOPED_TRACE(winner);
        std::vector<std::pair<int, int>> five = {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}};
        // The gaps of one column keep these stones from ever forming a line of their own.
        std::vector<std::pair<int, int>> scattered = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {0, 10}};
        Scripted s(winner == 1 ? five : scattered, winner == 1 ? scattered : five);
        s.playOut();
        const Outcome o = s.match->outcome();
        EXPECT_EQ(o.kind, Outcome::WON);
        EXPECT_EQ(o.winner, winner);
        const ResultTexts texts = resultTexts(o);
        EXPECT_EQ(texts.first, winner == 1 ? L"Player 1 has won" : L"Player 2 has won");
        EXPECT_EQ(texts.second, L"");
        const std::size_t asked = s.firstLog.size() + s.secondLog.size();
        // Player 1 completes the five on the fifth of its turns, after four replies: 5 + 4 = 9.
        // Player 2 needs one turn more, 5 + 5 = 10.
        EXPECT_EQ(asked, winner == 1 ? 9u : 10u);
        EXPECT_FALSE(s.match->play().asked);  // nobody is asked once it is over
        EXPECT_EQ(s.firstLog.size() + s.secondLog.size(), asked);
    }
}

// The first text names the offender with the coordinates exactly as answered, even -1 or 15, and
// the second names the other player as winner.
TEST(Match, AnIllegalMoveLosesTheMatch) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> first, second;
        const wchar_t* result1;
        const wchar_t* result2;
    };
    const Case cases[] = {
        {"below the board", {{15, 3}}, {}, L"Player 1 made an illegal move to row 15 col 3",
         L"Player 2 has won the game"},
        {"left of the board", {{7, 7}}, {{4, -1}}, L"Player 2 made an illegal move to row 4 col -1",
         L"Player 1 has won the game"},
        {"on a taken cell", {{7, 7}, {3, 3}}, {{2, 2}, {3, 3}}, L"Player 2 made an illegal move to row 3 col 3",
         L"Player 1 has won the game"},
        {"on its own stone", {{7, 7}, {7, 7}}, {{3, 3}}, L"Player 1 made an illegal move to row 7 col 7",
         L"Player 2 has won the game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scripted s(k.first, k.second);
        s.playOut();
        const Outcome o = s.match->outcome();
        EXPECT_EQ(o.kind, Outcome::ILLEGAL);
        const ResultTexts texts = resultTexts(o);
        EXPECT_EQ(texts.first, k.result1);
        EXPECT_EQ(texts.second, k.result2);
        const int stones = s.match->board().moves;
        // Each question but the last put down a stone. In the taken-cell case (7,7), (2,2) and
        // (3,3) are placed and the fourth answer is refused: 4 - 1 = 3.
        EXPECT_EQ(stones, static_cast<int>(s.firstLog.size() + s.secondLog.size()) - 1);  // no stone for it
        EXPECT_FALSE(s.match->play().asked);
    }
}

TEST(Match, AFullBoardWithoutFiveIsATie) {
    std::vector<std::pair<int, int>> first, second;
    // Player 1 moves on the odd turns, so the pattern has to give +1 to 113 cells and -1 to 112;
    // otherwise one script would run dry before the board is full. The order of placing differs
    // from the pattern's, but a final board without five had none on the way.
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) (tieValue(row, col) > 0 ? first : second).emplace_back(row, col);
    Scripted s(first, second);
    s.playOut();
    EXPECT_TRUE(s.match->board().isFull());
    const Outcome o = s.match->outcome();
    EXPECT_EQ(o.kind, Outcome::FULL);
    const ResultTexts texts = resultTexts(o);
    EXPECT_EQ(texts.first, L"Board is full.");
    EXPECT_EQ(texts.second, L"Tied Game!");
    EXPECT_EQ(s.firstLog.size() + s.secondLog.size(), 225u);
}

TEST(Match, ComputerPlayersOpenAsTheyMust) {
    // No player objects are passed in, and the callable returns 42 each time, so its value cannot
    // make the result differ between runs.
    Match match(nullptr, [] { return std::int64_t{42}; });
    const Turn first = match.play();
    const Turn second = match.play();
    EXPECT_EQ(std::tuple(first.player, first.row, first.col), std::tuple(1, 7, 8));
    EXPECT_EQ(std::tuple(second.player, second.row, second.col), std::tuple(2, 6, 7));
}

}  // namespace
