#pragma once
// The statistics of a match between two players: the Elo difference estimated from results, and the
// sequential probability ratio test that decides between "the first is elo0 stronger" (H0) and
// "elo1 stronger" (H1) as the results come in.
//
// Results are counts of outcomes whose scores are equally spaced from 0 to 1: three for single games
// (loss, draw, win), five for pairs of games played from one opening with the colours swapped (0, 1/2,
// 1, 3/2 or 2 points of 2). Pairs cancel most of the first player's advantage, so they need fewer games.
// Elo is the logistic one: a score s means 400 log10(s / (1 - s)).
#include <vector>

namespace brain::sprt {

double scoreOfElo(double elo);
// +-infinity at a score of 1 or 0.
double eloOfScore(double score);

struct EloEstimate {
    double elo = 0;
    double margin = 0;  // half the 95% interval; infinite when a bound of it has a score of 0 or 1
};
// Empty counts give 0 +- infinity.
EloEstimate estimateElo(const std::vector<int>& counts);

// The log-likelihood ratio of H1 against H0: the empirical distribution of outcomes fitted, under
// each hypothesis, by the most likely distribution whose mean is that hypothesis's score (the
// generalised test; an outcome never seen counts as a thousandth of one so every fit exists).
double logLikelihoodRatio(const std::vector<int>& counts, double elo0, double elo1);

struct Bounds {
    double lower, upper;  // at or below lower: accept H0; at or above upper: accept H1
};
// log(beta / (1 - alpha)) and log((1 - beta) / alpha).
Bounds bounds(double alpha, double beta);

}  // namespace brain::sprt
