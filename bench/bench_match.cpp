// Whole matches of fixed seeds with the players' search against the literal reference search of the
// game tests, in the same run: both must play the same moves, the fast search's slowest move must be at
// least 20 times faster than the reference's, and the velmora-match tool must stay under 8 MB of
// resident memory. Prints the figures per seed and the verdict; exits 1 when a check fails.
//
//   bench_match [seed...]        (default: seeds 1 to 10)
//
// Per-move times are the thread's processor time (so time spent waiting for a core does not count),
// the fastest of several plays of the same match, which keeps other work on the machine from deciding
// the figures.
#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildPeak.h"
#include "game/Match.h"
#include "game/reference/ReferencePlayer.h"

namespace {

constexpr int FAST_PLAYS = 5;
constexpr int REFERENCE_PLAYS = 2;
constexpr double RATIO_TARGET = 20.0;
constexpr double PEAK_TARGET_MB = 8.0;

struct Played {
    std::vector<std::string> moves;
    std::vector<double> ms;  // per move
    std::string result;
};

std::string narrow(const std::wstring& text) { return {text.begin(), text.end()}; }

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Played play(Match& match) {
    Played out;
    while (!match.over()) {
        const double start = threadMs();
        const Turn t = match.play();
        out.ms.push_back(threadMs() - start);
        out.moves.push_back(std::to_string(t.player) + ":" + std::to_string(t.row) + "," + std::to_string(t.col));
    }
    const ResultTexts texts = resultTexts(match.outcome());
    out.result = narrow(texts.first) + (texts.second.empty() ? "" : " / " + narrow(texts.second));
    return out;
}

// The fastest time of every move over several plays; false when the plays differ.
template <typename MakeMatch>
bool fastestOf(int plays, MakeMatch make, Played& best) {
    for (int i = 0; i < plays; ++i) {
        Match match = make();
        Played p = play(match);
        if (i == 0) {
            best = p;
            continue;
        }
        if (p.moves != best.moves) return false;
        for (std::size_t k = 0; k < p.ms.size(); ++k) best.ms[k] = std::min(best.ms[k], p.ms[k]);
    }
    return true;
}

double slowest(const Played& p) { return p.ms.empty() ? 0 : *std::max_element(p.ms.begin(), p.ms.end()); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::int64_t> seeds;
    for (int i = 1; i < argc; ++i) seeds.push_back(std::strtoll(argv[i], nullptr, 10));
    if (seeds.empty())
        for (int s = 1; s <= 10; ++s) seeds.push_back(s);
    const std::string tool = VELMORA_MATCH_TOOL;

    std::printf("Whole matches, players' search against the literal reference (one thread).\n");
    std::printf("Per move: thread processor time, fastest of %d plays (search) and of %d plays (reference).\n\n",
                FAST_PLAYS, REFERENCE_PLAYS);
    std::printf("%5s %6s  %-26s %12s %14s %8s %12s\n", "seed", "moves", "result", "slowest ms", "reference ms",
                "ratio", "tool peak MB");

    bool ok = true;
    double smallestRatio = 1e300, largestPeakMb = 0;
    double slowestFast = 0, slowestReference = 0;
    bool anyUpperBound = false;
    for (std::int64_t seed : seeds) {
        Played fast, reference;
        const bool steadyFast = fastestOf(FAST_PLAYS, [seed] { return Match(nullptr, [seed] { return seed; }); }, fast);
        const bool steadyReference = fastestOf(
            REFERENCE_PLAYS,
            [seed] { return Match(reference::firstPlayer(seed), reference::secondPlayer(seed)); }, reference);
        if (!steadyFast || !steadyReference || fast.moves != reference.moves || fast.result != reference.result) {
            std::printf("%5lld  MISMATCH: the search and the reference play different matches\n",
                        static_cast<long long>(seed));
            ok = false;
            continue;
        }
        const ChildPeak peak = runForPeak(tool, {"--seed", std::to_string(seed)});
        if (!peak.ran || peak.exitCode != 0) {
            std::printf("%5lld  %s did not run (exit code %d)\n", static_cast<long long>(seed), tool.c_str(),
                        peak.exitCode);
            ok = false;
            continue;
        }
        const double ratio = slowest(reference) / slowest(fast);
        const double peakMb = peak.peakKb / 1024.0;
        anyUpperBound = anyUpperBound || peak.upperBound;
        smallestRatio = std::min(smallestRatio, ratio);
        largestPeakMb = std::max(largestPeakMb, peakMb);
        slowestFast = std::max(slowestFast, slowest(fast));
        slowestReference = std::max(slowestReference, slowest(reference));
        std::printf("%5lld %6zu  %-26s %12.3f %14.3f %7.1fx %12.2f\n", static_cast<long long>(seed), fast.moves.size(),
                    fast.result.c_str(), slowest(fast), slowest(reference), ratio, peakMb);
    }
    if (!ok) {
        std::printf("\nFAILED: see above\n");
        return 1;
    }
    const bool ratioMet = smallestRatio >= RATIO_TARGET;
    const bool peakMet = largestPeakMb < PEAK_TARGET_MB;
    std::printf("\nslowest move over all seeds: %.3f ms (reference %.3f ms)\n", slowestFast, slowestReference);
    std::printf("smallest ratio of slowest moves: %.1fx (target at least %.0fx): %s\n", smallestRatio, RATIO_TARGET,
                ratioMet ? "met" : "MISSED");
    std::printf("largest peak resident memory of velmora-match: %.2f MB%s (target under %.0f MB): %s\n", largestPeakMb,
                anyUpperBound ? " (upper bound: ru_maxrss)" : "", PEAK_TARGET_MB, peakMet ? "met" : "MISSED");
    return ratioMet && peakMet ? 0 : 1;
}
