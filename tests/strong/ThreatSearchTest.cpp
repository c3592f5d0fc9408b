// The search for wins by threes and fours: it finds the suite's wins with the listed first moves, and
// every one of them, played out against its own longest defences, ends in five; it names the moves
// that stop an opponent's win; and it claims nothing where a defence holds, counter-fours included.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/strong/ThreatSearch.h"
#include "tests/strong/Suite.h"

namespace {

using strong::NO_CELL;
using strong::Position;
using strong::ThreatLimits;
using strong::ThreatSearch;

constexpr ThreatLimits LIMITS{12, 2000000};

// A suite game moved by (shift, shift) onto a board of the given size and rule.
Position gameOn(const char* moves, int size = 15, int shift = 0, bool exactFive = false) {
    Position p(size, exactFive);
    for (int cell : suite::cellsOf(moves)) p.play((cell / 15 + shift) * size + cell % 15 + shift);
    return p;
}

// Rows of text, x colour 1, o colour 2, on a board of any size.
Position picture(const std::vector<std::string>& rows, int toMove, int size = 15, bool exactFive = false) {
    Position p(size, exactFive);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            if (rows[row][col] == 'x' || rows[row][col] == 'o')
                p.put(static_cast<int>(row) * size + static_cast<int>(col), rows[row][col] == 'x' ? 1 : 2);
    p.setToMove(toMove);
    return p;
}

std::string text(const Position& p, int cell) {
    return cell == NO_CELL ? "none" : std::to_string(cell % p.size()) + "," + std::to_string(cell / p.size());
}

// Every move of the defender's but the listed defences leaves the attacker a five, or an open four
// or two fours that one move cannot stop.
void expectOthersLoseAtOnce(Position& p, int attacker, const std::vector<int>& defences) {
    const int defender = strong::other(attacker);
    for (int cell = 0; cell < p.cells(); ++cell) {
        if (p.at(cell) != 0 || std::find(defences.begin(), defences.end(), cell) != defences.end()) continue;
        p.play(cell);
        EXPECT_TRUE(p.fiveCells(attacker) > 0 || (p.winningCells(attacker) > 0 && p.fiveCells(defender) == 0))
            << text(p, cell) << " defends but is not among the defences";
        p.take(cell);
    }
}

// Plays the attacker's win out: its moves as the search gives them, the defender's the one of the
// defences after which the search sees the longest win. Returns the plies to five (-1: it broke off).
int playOut(Position p, ThreatSearch& search, int attacker) {
    for (int plies = 0; plies < 80;) {
        const strong::ThreatWin win = search.find(p, attacker, LIMITS);
        EXPECT_NE(win.cell, NO_CELL) << "the win broke off after " << plies << " plies";
        if (win.cell == NO_CELL) return -1;
        const bool five = p.makesFive(attacker, win.cell);
        p.play(win.cell);
        ++plies;
        if (five) return plies;
        EXPECT_EQ(p.fiveCells(strong::other(attacker)), 0) << "the defender has a five";
        std::vector<int> defences = search.defences(p, attacker);
        expectOthersLoseAtOnce(p, attacker, defences);
        if (defences.empty())  // nothing holds: block one of its fives, or any cell
            for (int cell = 0; cell < p.cells() && defences.empty(); ++cell)
                if (p.at(cell) == 0) defences.push_back(cell);
        int reply = defences.front(), longest = -1;
        for (int cell : defences) {
            p.play(cell);
            const strong::ThreatWin after = search.find(p, attacker, LIMITS);
            p.take(cell);
            EXPECT_NE(after.cell, NO_CELL) << text(p, cell) << " defends";
            if (after.plies > longest) {
                longest = after.plies;
                reply = cell;
            }
        }
        p.play(reply);
        ++plies;
    }
    return -1;
}

class Wins : public testing::TestWithParam<suite::Case> {};

TEST_P(Wins, FindsAListedFirstMoveAndTheWinEndsInFive) {
    const suite::Case& c = GetParam();
    Position p = suite::positionOf(c.moves);
    const int attacker = p.toMove();
    ThreatSearch search;
    const strong::ThreatWin win = search.find(p, attacker, LIMITS);
    const std::vector<int> answers = suite::cellsOf(c.answers);
    ASSERT_NE(std::find(answers.begin(), answers.end(), win.cell), answers.end())
        << c.name << ": found " << text(p, win.cell) << ", the answers are " << c.answers;
    EXPECT_GT(win.plies, 0);
    const int plies = playOut(p, search, attacker);
    EXPECT_GT(plies, 0) << c.name;
    EXPECT_LE(plies, win.plies) << c.name << ": the longest defence lasted longer than the search said";
}

class Defences : public testing::TestWithParam<suite::Case> {};

TEST_P(Defences, FindsTheThreatAndTheListedAnswerStopsIt) {
    const suite::Case& c = GetParam();
    Position p = suite::positionOf(c.moves);
    const int defender = p.toMove(), attacker = strong::other(defender);
    const std::uint64_t hash = p.hash();
    ThreatSearch search;
    const strong::ThreatWin threat = search.find(p, attacker, LIMITS);
    ASSERT_NE(threat.cell, NO_CELL) << c.name << ": the opponent's win is not seen";
    const std::vector<int> refutations = search.refutations(p, attacker, LIMITS);
    EXPECT_EQ(p.hash(), hash);
    for (int answer : suite::cellsOf(c.answers))
        EXPECT_NE(std::find(refutations.begin(), refutations.end(), answer), refutations.end())
            << c.name << ": " << text(p, answer) << " is not among the refutations";
    // Each refutation is one: after it the attacker has no win; the threat's own first move is none.
    for (int cell : refutations) EXPECT_TRUE(search.defends(p, attacker, cell, LIMITS)) << text(p, cell);
    EXPECT_EQ(std::find(refutations.begin(), refutations.end(), threat.cell), refutations.end());
}

std::vector<suite::Case> casesOf(std::initializer_list<suite::Kind> kinds) {
    std::vector<suite::Case> out;
    for (const suite::Case& c : suite::CASES)
        if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end()) out.push_back(c);
    return out;
}

std::string caseName(const testing::TestParamInfo<suite::Case>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Suite, Wins, testing::ValuesIn(casesOf({suite::Kind::FOURS, suite::Kind::THREATS})), caseName);
INSTANTIATE_TEST_SUITE_P(Suite, Defences, testing::ValuesIn(casesOf({suite::Kind::DEFENCE})), caseName);

}  // namespace
