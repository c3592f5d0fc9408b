// The strong searcher's speed: positions searched per second (nodes of the main search and of the
// search for wins by fours) on a few middle-game positions, and the cost of one move on the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/strong/Searcher.h"
#include "game/strong/ThreatSearch.h"
#include "tests/strong/Suite.h"

namespace {

// Openings and early middle games of strong against classic, as x,y moves from the first.
const std::vector<std::string> GAMES = {
    "7,7 7,6 9,9 6,7 6,6 8,8",
    "7,7 7,6 5,9 8,6 5,7 6,7 5,8 5,6",
    "7,7 7,6 5,5 6,7 5,8 6,6 6,8 8,6",
    "7,7 7,6 9,7 6,7 6,6",
};

strong::Position position(std::size_t index) {
    strong::Position p;
    std::istringstream moves(GAMES[index]);
    for (std::string move; moves >> move;) {
        const int x = std::stoi(move), y = std::stoi(move.substr(move.find(',') + 1));
        p.play(cellOf(y, x));
    }
    return p;
}

void BM_SearchNodes(benchmark::State& state) {
    strong::Position p = position(static_cast<std::size_t>(state.range(0)));
    strong::Searcher searcher(16);
    std::int64_t nodes = 0;
    int depth = 0;
    for (auto _ : state) {
        searcher.clear();
        const strong::Choice choice = searcher.choose(p, strong::Limits{1 << 30, 40, 200000});
        nodes += choice.nodes;
        depth = choice.depth;
        benchmark::DoNotOptimize(choice.cell);
    }
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["depth"] = depth;
}
BENCHMARK(BM_SearchNodes)->DenseRange(0, static_cast<int>(GAMES.size()) - 1)->Unit(benchmark::kMillisecond);

// A move under the clock: how much of a 1 s turn it uses and how deep it gets there.
void BM_OneSecondMove(benchmark::State& state) {
    strong::Position p = position(static_cast<std::size_t>(state.range(0)));
    strong::Searcher searcher(32);
    strong::Choice choice;
    for (auto _ : state) {
        searcher.clear();
        choice = searcher.choose(p, strong::Limits{1000});
        benchmark::DoNotOptimize(choice.cell);
    }
    state.counters["depth"] = choice.depth;
    state.counters["budget_used"] = choice.ms / 1000.0;
    state.counters["nodes_per_second"] = static_cast<double>(choice.nodes) / (choice.ms / 1000.0);
}
BENCHMARK(BM_OneSecondMove)->DenseRange(0, static_cast<int>(GAMES.size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The suite's cases, then the known failing ones, by one index.
const int SUITE_CASES = static_cast<int>(suite::CASES.size() + suite::KNOWN_FAILING.size());
const suite::Case& suiteCase(std::int64_t index) {
    const auto cases = static_cast<std::int64_t>(suite::CASES.size());
    return index < cases ? suite::CASES[static_cast<std::size_t>(index)]
                         : suite::KNOWN_FAILING[static_cast<std::size_t>(index - cases)];
}

// The test positions at 1 s: whether the answer comes, and how soon: the time of the smallest of a
// rising series of node limits under which the engine plays an answer (and claims the win).
void BM_SuitePosition(benchmark::State& state) {
    const bool failing = state.range(0) >= static_cast<int>(suite::CASES.size());
    const suite::Case& c = suiteCase(state.range(0));
    state.SetLabel(std::string(c.name) + (failing ? " (known failing)" : ""));
    const strong::Position start = suite::positionOf(c.moves);
    const std::vector<int> answers = suite::cellsOf(c.answers);
    auto solves = [&](const strong::Choice& choice) {
        return std::find(answers.begin(), answers.end(), choice.cell) != answers.end() &&
               (c.kind == suite::Kind::DEFENCE || choice.score >= strong::WIN_BOUND);
    };
    double msToFind = -1;
    strong::Choice oneSecond;
    for (auto _ : state) {
        strong::Position p = start;
        for (std::int64_t nodes = 5000; msToFind < 0; nodes *= 2) {
            strong::Searcher engine(32);
            const strong::Choice choice = engine.choose(p, strong::Limits{1000, 40, nodes});
            if (solves(choice)) msToFind = choice.ms;
            if (choice.ms >= 1000 || choice.nodes < nodes) break;  // out of time, or the search ended by itself
        }
        strong::Searcher engine(32);
        oneSecond = engine.choose(p, strong::Limits{1000});
    }
    state.counters["solved_at_1s"] = solves(oneSecond);
    state.counters["ms_to_find"] = msToFind;
    state.counters["depth_at_1s"] = oneSecond.depth;
}
BENCHMARK(BM_SuitePosition)
    ->DenseRange(0, SUITE_CASES - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The threat search on the test positions: the win of the side to move (in a defence, the
// opponent's threat), how long it takes, and the nodes it searches per second.
void BM_ThreatSearch(benchmark::State& state) {
    const suite::Case& c = suiteCase(state.range(0));
    state.SetLabel(c.name);
    strong::Position p = suite::positionOf(c.moves);
    const int attacker = c.kind == suite::Kind::DEFENCE ? strong::other(p.toMove()) : p.toMove();
    strong::ThreatSearch search;
    strong::ThreatWin win;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search.clear();  // every run from nothing known
        state.ResumeTiming();
        win = search.find(p, attacker, strong::ThreatLimits{12, 2000000});
        nodes += win.nodes;
    }
    const std::vector<int> answers = suite::cellsOf(c.answers);
    state.counters["found"] = win.cell != strong::NO_CELL;
    if (c.kind != suite::Kind::DEFENCE)  // a defence lists the defender's moves
        state.counters["listed_answer"] = std::find(answers.begin(), answers.end(), win.cell) != answers.end();
    state.counters["plies"] = win.plies;
    state.counters["complete"] = win.complete;
    state.counters["nodes"] = static_cast<double>(win.nodes);
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreatSearch)
    ->DenseRange(0, SUITE_CASES - 1)
    ->Unit(benchmark::kMillisecond);

// What a move's root asks in an opening or early middle game: a win for either side, mostly none.
void BM_ThreatSearchBothSides(benchmark::State& state) {
    strong::Position p = position(static_cast<std::size_t>(state.range(0)));
    strong::ThreatSearch search;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search.clear();
        state.ResumeTiming();
        for (int side = 1; side <= 2; ++side) {
            const strong::ThreatWin win = search.find(p, side, strong::ThreatLimits{12, 2000000});
            nodes += win.nodes;
            benchmark::DoNotOptimize(win.cell);
        }
    }
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreatSearchBothSides)->DenseRange(0, static_cast<int>(GAMES.size()) - 1)->Unit(benchmark::kMillisecond);

// The moves that stop a threat: every candidate cell searched again, 200k nodes each at most.
void BM_ThreatRefutations(benchmark::State& state) {
    strong::Position p = suite::positionOf(state.range(0) == 0 ? "7,7 7,6 9,9 6,7 8,5 6,6" : "7,7 7,6 7,5 6,5 6,6 4,7 8,6");
    const int attacker = strong::other(p.toMove());
    strong::ThreatSearch search;
    std::size_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search.clear();
        state.ResumeTiming();
        count = search.refutations(p, attacker, strong::ThreatLimits{12, 200000}).size();
    }
    state.SetLabel(state.range(0) == 0 ? "white's 13-ply threat" : "issue-27 after 8,6");
    state.counters["refutations"] = static_cast<double>(count);
}
BENCHMARK(BM_ThreatRefutations)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One stone on and off again: the incremental update of the shapes on its four lines.
void BM_PlayAndTake(benchmark::State& state) {
    strong::Position p = position(0);
    const int cell = cellOf(8, 7);
    for (auto _ : state) {
        p.play(cell);
        p.take(cell);
        benchmark::DoNotOptimize(p.hash());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayAndTake);

}  // namespace

BENCHMARK_MAIN();
