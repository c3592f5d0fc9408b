// The fast Search against the reference search written exactly as the rules describe it: random
// positions (with the players' 15-bit keys, collisions and all, and with wide keys), then whole matches.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SearchRuns.h"
#include "game/Match.h"
#include "reference/ReferencePlayer.h"

namespace {

// Sanitised and unoptimised builds run a smaller sweep; optimised builds the whole one.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int POSITIONS = 150;
constexpr int MATCHES = 20;
#else
constexpr int POSITIONS = 40;
constexpr int MATCHES = 2;
#endif

TEST(SearchDifferential, RandomPositionsGiveTheSameScoresTablesAndMoves) {
    std::mt19937 rng(2024);
    long long zeroEntryLookups = 0, tableHits = 0;
    for (int round = 0; round < POSITIONS; ++round) {
        SearchInput in;
        const int stones = std::uniform_int_distribution<int>(2, 60)(rng);
        const Position p = randomPosition(rng, stones);
        in.cells = p.cells;
        in.lastRow = p.lastPlusRow;
        in.lastCol = p.lastPlusCol;
        in.myRow = p.lastMinusRow;
        in.myCol = p.lastMinusCol;
        // Counts around the thresholds matter most; below 12 the trees get large.
        in.count = std::uniform_int_distribution<int>(12, 50)(rng);
        in.depthLimit = round % 10 == 9 ? 4 : 5;
        randomKeys(in.keys, rng, round % 8 == 7);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << stones << " stones, count " << in.count);

        const Found fast = runFast(in);
        const Found slow = runReference(in, &zeroEntryLookups);
        ASSERT_TRUE(fast == slow) << "best " << fast.row << "," << fast.col << " vs " << slow.row << "," << slow.col
                                  << "; score " << fast.score << " vs " << slow.score;
        tableHits += slow.tableHits;
    }
    // The sweep reaches the table's corners: hits, and entries of score 0 that do not count as hits.
    EXPECT_GT(tableHits, 0);
    EXPECT_GT(zeroEntryLookups, 0);
}

struct Played {
    std::vector<std::string> moves;
    std::wstring result1, result2;
};

Played play(Match& match) {
    Played out;
    while (!match.over()) {
        const Turn t = match.play();
        out.moves.push_back(std::to_string(t.player) + ":" + std::to_string(t.row) + "," + std::to_string(t.col));
    }
    const ResultTexts texts = resultTexts(match.outcome());
    out.result1 = texts.first;
    out.result2 = texts.second;
    return out;
}

TEST(SearchDifferential, WholeMatchesMoveForMove) {
    for (int seed = 1; seed <= MATCHES; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Match fast(nullptr, [seed] { return std::int64_t{seed}; });
        Match slow(reference::firstPlayer(seed), reference::secondPlayer(seed));
        const Played a = play(fast), b = play(slow);
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_EQ(a.result1, b.result1);
        EXPECT_EQ(a.result2, b.result2);
    }
}

}  // namespace
