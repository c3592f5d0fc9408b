// The engine on the positions with known answers: under each position's node limit it plays one of
// the answers, claims the wins it has, and a claimed win by fours is followed to five.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/strong/Searcher.h"
#include "tests/strong/Suite.h"

namespace {

std::string text(int cell) { return std::to_string(cell % 15) + "," + std::to_string(cell / 15); }

void expectSolved(const suite::Case& c) {
    strong::Position position = suite::positionOf(c.moves);
    const int me = position.toMove();
    ASSERT_EQ(position.fiveCells(1) + position.fiveCells(2), 0) << "a position with a four on it says little";
    const std::vector<int> answers = suite::cellsOf(c.answers);
    strong::Searcher engine(32);  // the size the brain plays with
    const strong::Choice choice = engine.choose(position, strong::Limits{1 << 30, 40, c.nodes});
    EXPECT_NE(std::find(answers.begin(), answers.end(), choice.cell), answers.end())
        << c.name << ": played " << text(choice.cell) << ", the answers are " << c.answers;
    if (c.kind == suite::Kind::DEFENCE) {
        EXPECT_LT(choice.score, strong::WIN_BOUND) << c.name << ": claims a win where it must defend";
        return;
    }
    EXPECT_GE(choice.score, strong::WIN_BOUND) << c.name << ": the win is not claimed";
    if (c.kind == suite::Kind::THREATS) {
        EXPECT_TRUE(position.makesFour(me, choice.cell) || [&] {
            for (int line = 0; line < 4; ++line)
                if (position.shape(me, choice.cell, line) == strong::OPEN_THREE) return true;
            return false;
        }()) << c.name << ": " << text(choice.cell) << " is neither a three nor a four";
        return;
    }
    // A win by fours: every attacking move a four, every answer the one block, until five.
    EXPECT_TRUE(choice.forced) << c.name;
    position.play(choice.cell);
    for (int moves = 0; position.fiveCells(me) < 2 && moves < 20; ++moves) {
        ASSERT_EQ(position.fiveCells(me), 1) << c.name << ": " << text(choice.cell) << " left no four";
        ASSERT_EQ(position.fiveCells(strong::other(me)), 0) << c.name << ": the block came with a four of theirs";
        std::vector<int> blocks;
        for (int cell = 0; cell < position.cells(); ++cell)
            if (position.at(cell) == 0 && position.makesFive(me, cell)) blocks.push_back(cell);
        position.play(blocks[0]);
        if (position.fiveCells(me) > 0) break;  // the block did not stop the last four: five
        const int attack = engine.findFourWin(position, 12);
        ASSERT_NE(attack, strong::NO_CELL) << c.name << ": the line broke off";
        position.play(attack);
    }
    EXPECT_GT(position.fiveCells(me), 0) << c.name;
}

class Suite : public testing::TestWithParam<suite::Case> {};

TEST_P(Suite, FindsTheAnswer) { expectSolved(GetParam()); }

std::string caseName(const testing::TestParamInfo<suite::Case>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Strong, Suite, testing::ValuesIn(suite::CASES), caseName);

// Not solved yet; see KNOWN_FAILING for why. Run with --gtest_also_run_disabled_tests.
// The same wins with the turn given to the defender. Each can be stopped (a move exists after which
// the attacker has no threat win); the engine plays such a move. issue-19 is left out: its win goes
// through a move that is neither a four nor a three, beyond what the threat search calls a threat.
class Defender : public testing::TestWithParam<suite::Case> {};

TEST_P(Defender, StopsTheThreatWinWhereAMoveCan) {
    const suite::Case& c = GetParam();
    strong::Position position = suite::positionOf(c.moves);
    const int attacker = position.toMove();
    position.setToMove(strong::other(attacker));
    strong::ThreatSearch judge(8);
    const strong::ThreatLimits thorough{12, 2000000};
    ASSERT_NE(judge.find(position, attacker, thorough).cell, strong::NO_CELL) << c.name;
    const strong::Choice choice = strong::Searcher(32).choose(position, strong::Limits{1 << 30, 40, c.nodes});
    position.play(choice.cell);
    const strong::ThreatWin after = judge.find(position, attacker, thorough);
    EXPECT_EQ(after.cell, strong::NO_CELL) << c.name << ": " << text(choice.cell) << " lets " << text(after.cell) << " win";
}

std::vector<suite::Case> threatWins() {
    std::vector<suite::Case> out;
    for (const suite::Case& c : suite::CASES)
        if (c.kind != suite::Kind::DEFENCE && std::string(c.name) != "issue-19") out.push_back(c);
    return out;
}

class KnownFailing : public testing::TestWithParam<suite::Case> {};
TEST_P(KnownFailing, DISABLED_FindsTheAnswer) { expectSolved(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Strong, KnownFailing, testing::ValuesIn(suite::KNOWN_FAILING), caseName);
INSTANTIATE_TEST_SUITE_P(Strong, Defender, testing::ValuesIn(threatWins()), caseName);

// The table itself: no move played twice, every answer an empty cell.
TEST(Suite, AnswersAreEmptyCellsOfTheBoard) {
    for (const auto* list : {&suite::CASES, &suite::KNOWN_FAILING})
        for (const suite::Case& c : *list) {
            const strong::Position position = suite::positionOf(c.moves);
            EXPECT_EQ(position.stones(), static_cast<int>(suite::cellsOf(c.moves).size())) << c.name;
            for (int cell : suite::cellsOf(c.answers)) EXPECT_EQ(position.at(cell), 0) << c.name << " " << text(cell);
        }
}

}  // namespace
