// Reading a brain's output through its pipe: lines a second from a brain that prints as fast as it
// can, and what a flood without a line end costs before it is refused (a start and an end of the
// brain included).
#include <benchmark/benchmark.h>

#include <string>

#include "game/brain/BrainProcess.h"

namespace {

void BM_ReadLinesOfAFastBrain(benchmark::State& state) {
    brain::BrainProcess process;
    process.start("yes 7,7");
    std::string line;
    for (auto _ : state)
        if (process.readLine(line, 5000) != brain::BrainProcess::Read::LINE) {
            state.SkipWithError("no line");
            break;
        }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadLinesOfAFastBrain);

void BM_RefuseAFloodWithoutLineEnd(benchmark::State& state) {
    std::string line;
    for (auto _ : state) {
        brain::BrainProcess process;
        process.start("tr '\\0' x < /dev/zero");
        if (process.readLine(line, 5000) != brain::BrainProcess::Read::TOO_LONG) {
            state.SkipWithError("the flood was not refused");
            break;
        }
    }
}
BENCHMARK(BM_RefuseAFloodWithoutLineEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
