// The search for wins by threes and fours: it finds the suite's wins with the listed first moves, and
// every one of them, played out against its own longest defences, ends in five; it names the moves
// that stop an opponent's win; and it claims nothing where a defence holds, counter-fours included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// The whole proof: from every attacker turn the search's move, at every defender turn every empty
// cell, the defences searched on and the other cells losing at once. Returns false at a break.
bool proofHolds(Position& p, ThreatSearch& search, int attacker, std::vector<std::uint64_t>& seen,
                const ThreatLimits& limits = LIMITS) {
    if (std::find(seen.begin(), seen.end(), p.hash()) != seen.end()) return true;
    const strong::ThreatWin win = search.find(p, attacker, limits);
    if (win.cell == NO_CELL) return false;
    if (p.makesFive(attacker, win.cell)) return true;
    p.play(win.cell);
    bool holds = p.fiveCells(strong::other(attacker)) == 0;
    const std::vector<int> defences = search.defences(p, attacker);
    if (holds) expectOthersLoseAtOnce(p, attacker, defences);
    for (std::size_t i = 0; i < defences.size() && holds; ++i) {
        p.play(defences[i]);
        holds = proofHolds(p, search, attacker, seen, limits);
        p.take(defences[i]);
    }
    p.take(win.cell);
    if (holds) seen.push_back(p.hash());
    return holds;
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
}

// issue-19 is left out: after 8,7 6,7 8,5 8,4 its win goes on with 10,6, which makes neither a four
// nor a winning cell but threatens a four-and-three; such moves are not threats here.
std::vector<suite::Case> casesOf(std::initializer_list<suite::Kind> kinds) {
    std::vector<suite::Case> out;
    for (const suite::Case& c : suite::CASES)
        if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end() && std::string(c.name) != "issue-19")
            out.push_back(c);
    return out;
}

std::string caseName(const testing::TestParamInfo<suite::Case>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Suite, Wins, testing::ValuesIn(casesOf({suite::Kind::FOURS, suite::Kind::THREATS})), caseName);

// The suite's defences stop the open three but not what follows: the attacker still wins by
// threats after them, and the proof holds against every reply at every turn.
TEST(ThreatSearch, TheSuitesDefencesOfTheOpenThreeStillLose) {
    for (const suite::Case& c : casesOf({suite::Kind::DEFENCE})) {
        Position p = suite::positionOf(c.moves);
        const int attacker = strong::other(p.toMove());
        ThreatSearch search;
        ASSERT_NE(search.find(p, attacker, LIMITS).cell, NO_CELL) << c.name << ": the threat is not seen";
        const int answer = suite::cellsOf(c.answers).front();
        const std::vector<int> defences = search.defences(p, attacker);
        EXPECT_NE(std::find(defences.begin(), defences.end(), answer), defences.end()) << c.name;
        EXPECT_TRUE(search.refutations(p, attacker, LIMITS).empty()) << c.name;
        p.play(answer);
        std::vector<std::uint64_t> seen;
        EXPECT_TRUE(proofHolds(p, search, attacker, seen)) << c.name;
    }
}

// White's threat after 7,7 7,6 9,9 6,7 8,5 6,6 (13 plies, from 6,5): the cells that stop it include
// the game's 8,6; a far cell does not, nor does the threat's own answer after it.
TEST(ThreatSearch, NamesTheMovesThatStopAThreat) {
    Position p = suite::positionOf("7,7 7,6 9,9 6,7 8,5 6,6");
    const std::uint64_t hash = p.hash();
    ThreatSearch search;
    const strong::ThreatWin threat = search.find(p, 2, LIMITS);
    ASSERT_EQ(text(p, threat.cell), "6,5");
    EXPECT_EQ(threat.plies, 13);
    EXPECT_EQ(p.toMove(), 1);  // asked for the side not to move, as if it were its turn
    constexpr ThreatLimits EACH{12, 100000};
    const std::vector<int> refutations = search.refutations(p, 2, EACH);
    EXPECT_EQ(p.hash(), hash);
    for (const char* cell : {"6,5", "8,6", "5,6", "6,8"})
        EXPECT_NE(std::find(refutations.begin(), refutations.end(), suite::cellOf(cell)), refutations.end()) << cell;
    EXPECT_LT(refutations.size(), 8u);
    EXPECT_FALSE(search.defends(p, 2, suite::cellOf("10,10"), EACH));
    EXPECT_TRUE(search.defends(p, 2, suite::cellOf("8,6"), EACH));
    EXPECT_EQ(p.hash(), hash);

    // A plain open three in column 6: only its two ends hold, the far cells let it become an open four.
    p = suite::positionOf("7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8");
    std::vector<int> ends = search.refutations(p, 2, EACH);
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<int>{suite::cellOf("6,5"), suite::cellOf("6,9")}));
}

TEST(ThreatSearch, ClaimsNoWinWhereThereIsNone) {
    ThreatSearch search;
    // An opening: nothing for either side, and the search says it looked at everything.
    Position p = suite::positionOf("7,7 7,6 9,7 6,7 6,6");
    for (int side : {1, 2}) {
        const strong::ThreatWin win = search.find(p, side, LIMITS);
        EXPECT_EQ(win.cell, NO_CELL) << side;
        EXPECT_TRUE(win.complete) << side;
    }
    // x's 7,7 makes two open threes, but o answers with a four on 7,8 that also closes the row; after
    // the forced block on 8,8 o closes the column. Without o's three in column 8 the threes win.
    std::vector<std::string> rows = {"", "", "", "........x", "......o.o", ".......xo", ".......xo", ".....xx", "......o"};
    p = picture(rows, 1);
    ASSERT_TRUE(p.makesFour(2, cellOf(7, 8)));
    strong::ThreatWin win = search.find(p, 1, LIMITS);
    EXPECT_EQ(win.cell, NO_CELL) << text(p, win.cell);
    EXPECT_TRUE(win.complete);
    p.play(cellOf(7, 7));
    const std::vector<int> defences = search.defences(p, 1);
    EXPECT_NE(std::find(defences.begin(), defences.end(), cellOf(7, 8)), defences.end());
    rows[3] = "";
    rows[4] = "......o";
    rows[5] = rows[6] = ".......x";
    p = picture(rows, 1);
    win = search.find(p, 1, LIMITS);
    EXPECT_EQ(text(p, win.cell), "7,7");
    EXPECT_EQ(win.plies, 5);  // the two threes, any move, the open four, any move, five
}

// The known-failing game: after black's quiet 8,6 black threatens a win (were white to pass), but
// white's 9,8 leaves it none at all, so 8,6 does not win by threats against every reply.
TEST(ThreatSearch, TheQuietMoveOfIssue27IsNoWinByThreats) {
    Position p = suite::positionOf("7,7 7,6 7,5 6,5 6,6 4,7 8,6");
    ThreatSearch search;
    const strong::ThreatWin threat = search.find(p, 1, LIMITS);
    EXPECT_EQ(text(p, threat.cell), "8,4");
    EXPECT_TRUE(search.defends(p, 1, suite::cellOf("9,8"), LIMITS));
    p.play(suite::cellOf("9,8"));
    const strong::ThreatWin after = search.find(p, 1, LIMITS);
    EXPECT_EQ(after.cell, NO_CELL);
    EXPECT_TRUE(after.complete);
}

// The same win moved to the far corner of a 20 x 20 board, and under the exactly-five rule.
TEST(ThreatSearch, WinsOnTheLargeBoardAndUnderExactlyFive) {
    const suite::Case& c = *std::find_if(suite::CASES.begin(), suite::CASES.end(),
                                         [](const suite::Case& k) { return std::string(k.name) == "threats-15"; });
    for (bool exactFive : {false, true}) {
        Position p = gameOn(c.moves, 20, 5, exactFive);
        ThreatSearch search;
        const strong::ThreatWin win = search.find(p, p.toMove(), LIMITS);
        std::vector<std::string> answers;
        for (int cell : suite::cellsOf(c.answers)) answers.push_back(text(p, (cell / 15 + 5) * 20 + cell % 15 + 5));
        EXPECT_NE(std::find(answers.begin(), answers.end(), text(p, win.cell)), answers.end())
            << exactFive << ": " << text(p, win.cell);
        std::vector<std::uint64_t> seen;
        EXPECT_TRUE(proofHolds(p, search, p.toMove(), seen)) << exactFive;
    }
    // x x x x . x behind an o: freestyle's six in a row wins; under exactly five it is no five, and
    // the four's other end is taken.
    for (bool exactFive : {false, true}) {
        Position p = picture({"", "", "", "", "", "", "", ".oxxxx.x"}, 1, 20, exactFive);
        const strong::ThreatWin win = ThreatSearch().find(p, 1, LIMITS);
        EXPECT_EQ(text(p, win.cell), exactFive ? "none" : "6,7");
    }
}

// Games of random moves near the stones, on both boards and rules: every win claimed holds against
// every reply, all the way to five.
TEST(ThreatSearch, EveryWinClaimedInRandomGamesHolds) {
    constexpr ThreatLimits SHORT{6, 50000};  // short wins: their proofs are checked in full
    std::mt19937 random(7);
    int wins = 0;
    for (int game = 0; game < 16; ++game) {
        Position p(game % 3 == 2 ? 20 : 15, game % 2 == 1);
        p.play(p.centre());
        bool over = false;
        for (int moves = 6 + static_cast<int>(random() % 16); moves > 0 && !over; --moves) {
            std::vector<int> near;
            for (int cell = 0; cell < p.cells(); ++cell)
                if (p.nearStones(cell)) near.push_back(cell);
            const int cell = near[random() % near.size()];
            over = p.makesFive(p.toMove(), cell);
            if (!over) p.play(cell);
        }
        if (over) continue;
        ThreatSearch search;
        const int attacker = p.toMove();
        if (search.find(p, attacker, SHORT).cell == NO_CELL) continue;
        ++wins;
        std::vector<std::uint64_t> seen;
        EXPECT_TRUE(proofHolds(p, search, attacker, seen, SHORT)) << game;
    }
    EXPECT_GT(wins, 5);  // the games do give it wins to prove
}

TEST(ThreatSearch, StopsAtItsLimitsAndSaysSo) {
    Position p = suite::positionOf("7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8 6,5 5,6 7,5 9,5");
    const std::uint64_t hash = p.hash();
    ThreatSearch search;
    strong::ThreatWin win = search.find(p, 1, ThreatLimits{12, 500});
    EXPECT_EQ(win.cell, NO_CELL);
    EXPECT_FALSE(win.complete);
    EXPECT_LE(win.nodes, 500);
    win = search.find(p, 1, ThreatLimits{12, 0, std::chrono::steady_clock::now()});
    EXPECT_FALSE(win.complete);
    EXPECT_EQ(p.hash(), hash);
    // Within limits the win is there, and a shallower limit of its own moves does not reach it.
    EXPECT_EQ(text(p, search.find(p, 1, LIMITS).cell), "9,7");
    EXPECT_EQ(search.find(p, 1, ThreatLimits{3, 0}).cell, NO_CELL);
}

}  // namespace
