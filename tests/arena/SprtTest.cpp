// The match statistics against values worked out by hand: fits whose most likely distributions have
// closed forms (chosen so, under H0, q_i = p_i / (1 + lambda (a_i - s)) with lambda a simple number,
// and, under H1, the sample's own mean).
#include <gtest/gtest.h>

#include <cmath>

#include "tools/arena/Sprt.h"

namespace {

using namespace brain::sprt;

TEST(Sprt, BoundsAreTheLogsOfTheErrorRatios) {
    EXPECT_NEAR(bounds(0.05, 0.05).lower, -2.944439, 1e-6);  // log(0.05 / 0.95)
    EXPECT_NEAR(bounds(0.05, 0.05).upper, 2.944439, 1e-6);
    EXPECT_NEAR(bounds(0.05, 0.1).lower, -2.251292, 1e-6);  // log(0.1 / 0.95)
    EXPECT_NEAR(bounds(0.05, 0.1).upper, 2.890372, 1e-6);   // log(0.9 / 0.05)
}

TEST(Sprt, EloAndScoreAreLogistic) {
    EXPECT_DOUBLE_EQ(scoreOfElo(0), 0.5);
    EXPECT_NEAR(scoreOfElo(400 * std::log10(3.0)), 0.75, 1e-12);  // three times as likely to win
    EXPECT_NEAR(eloOfScore(0.75), 190.848502, 1e-6);
    EXPECT_NEAR(eloOfScore(0.25), -190.848502, 1e-6);
    EXPECT_TRUE(std::isinf(eloOfScore(1)) && eloOfScore(1) > 0);
    EXPECT_TRUE(std::isinf(eloOfScore(0)) && eloOfScore(0) < 0);
}

TEST(Sprt, LogLikelihoodRatioOfGames) {
    // 10 losses, 10 draws, 20 wins: p = (1/4, 1/4, 1/2), mean 5/8. Under H0 (score 1/2) lambda = 2/3
    // gives q = (3/8, 1/4, 3/8); H1 at 400 log10(5/3) has score 5/8, so q = p. LLR = 40 (1/2 log(4/3)
    // + 1/4 log(2/3)) = 10 log(32/27).
    const std::vector<int> games = {10, 10, 20};
    const double elo1 = 400 * std::log10(5.0 / 3.0);
    EXPECT_NEAR(logLikelihoodRatio(games, 0, elo1), 10 * std::log(32.0 / 27.0), 1e-6);  // 1.699
    EXPECT_NEAR(logLikelihoodRatio(games, elo1, 0), -10 * std::log(32.0 / 27.0), 1e-6);
    EXPECT_NEAR(logLikelihoodRatio(games, 30, 30), 0, 1e-9);
    // The losing side of the same games, against its own mirrored hypothesis: the same evidence.
    EXPECT_NEAR(logLikelihoodRatio({20, 10, 10}, 0, -elo1), 10 * std::log(32.0 / 27.0), 1e-6);
}

TEST(Sprt, LogLikelihoodRatioOfPairs) {
    // 32 pairs scoring 0, 1/4, 1/2, 3/4, 1 in counts 2, 3, 16, 5, 6: under H0 lambda = 1 gives
    // q = (1/8, 1/8, 1/2, 1/8, 1/8); the mean is 18.5/32 (54.735 Elo), H1 there fits q = p.
    // LLR = 2 log(1/2) + 3 log(3/4) + 5 log(5/4) + 6 log(3/2) = 1.299168.
    const std::vector<int> pairs = {2, 3, 16, 5, 6};
    EXPECT_NEAR(logLikelihoodRatio(pairs, 0, 54.735184), 1.299168, 1e-5);
    // Below the truth and above it, H1 loses ground.
    EXPECT_LT(logLikelihoodRatio(pairs, 0, 150), 0);
    EXPECT_LT(logLikelihoodRatio(pairs, 0, 20), 1.299168);
}

TEST(Sprt, EloEstimateWithItsMargin) {
    // Mean 5/8 (88.74 Elo), variance 0.171875 over 40 games: 95% of the mean within 0.128478, from
    // -2.42 Elo to 194.09.
    const EloEstimate games = estimateElo({10, 10, 20});
    EXPECT_NEAR(games.elo, 88.739500, 1e-4);
    EXPECT_NEAR(games.margin, 98.250339, 1e-3);
    // Level, and all won: no finite margin; no games: nothing known.
    EXPECT_DOUBLE_EQ(estimateElo({0, 0, 0, 0, 4}).elo, eloOfScore(1));
    EXPECT_TRUE(std::isinf(estimateElo({0, 0, 0, 0, 4}).margin));
    EXPECT_NEAR(estimateElo({3, 0, 0, 0, 3}).elo, 0, 1e-9);
    EXPECT_TRUE(std::isinf(estimateElo({0, 0, 0}).margin));
}

}  // namespace
