#include "tools/arena/Sprt.h"

#include <cmath>
#include <limits>

namespace brain::sprt {
namespace {

constexpr double UNSEEN = 1e-3;  // the weight of an outcome never seen

double level(std::size_t i, std::size_t n) { return static_cast<double>(i) / static_cast<double>(n - 1); }

struct Moments {
    double total = 0, mean = 0, variance = 0;
};

Moments moments(const std::vector<int>& counts) {
    Moments m;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        m.total += counts[i];
        m.mean += counts[i] * level(i, counts.size());
    }
    if (m.total <= 0) return m;
    m.mean /= m.total;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double d = level(i, counts.size()) - m.mean;
        m.variance += counts[i] * d * d;
    }
    m.variance /= m.total;
    return m;
}

// The log-likelihood, per sample, of the most likely distribution q with mean s for the empirical
// distribution p: q_i = p_i / (1 + lambda (a_i - s)), lambda making q sum to 1. The sum
// f(lambda) = sum p_i (a_i - s) / (1 + lambda (a_i - s)) falls strictly, so bisection finds its zero.
double fittedLogLikelihood(const std::vector<double>& p, double s) {
    const std::size_t n = p.size();
    double lo = -1 / (1 - s), hi = 1 / s;  // every denominator stays positive strictly inside
    auto f = [&](double lambda) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double d = level(i, n) - s;
            sum += p[i] * d / (1 + lambda * d);
        }
        return sum;
    };
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    const double lambda = (lo + hi) / 2;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += p[i] * std::log(p[i] / (1 + lambda * (level(i, n) - s)));
    return sum;
}

}  // namespace

double scoreOfElo(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

double eloOfScore(double score) {
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    return 400 * std::log10(score / (1 - score));
}

EloEstimate estimateElo(const std::vector<int>& counts) {
    const Moments m = moments(counts);
    EloEstimate estimate;
    if (m.total <= 0) {
        estimate.margin = std::numeric_limits<double>::infinity();
        return estimate;
    }
    const double spread = 1.959964 * std::sqrt(m.variance / m.total);
    estimate.elo = eloOfScore(m.mean);
    const double low = m.mean - spread, high = m.mean + spread;
    estimate.margin = low <= 0 || high >= 1 ? std::numeric_limits<double>::infinity()
                                            : (eloOfScore(high) - eloOfScore(low)) / 2;
    return estimate;
}

double logLikelihoodRatio(const std::vector<int>& counts, double elo0, double elo1) {
    double total = 0;
    std::vector<double> p(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) total += p[i] = counts[i] > 0 ? counts[i] : UNSEEN;
    if (counts.size() < 2) return 0;
    for (double& x : p) x /= total;
    double games = 0;
    for (int c : counts) games += c;
    return games * (fittedLogLikelihood(p, scoreOfElo(elo1)) - fittedLogLikelihood(p, scoreOfElo(elo0)));
}

Bounds bounds(double alpha, double beta) { return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)}; }

}  // namespace brain::sprt
