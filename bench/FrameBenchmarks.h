#pragma once
// The two figures of a frame benchmark: "Frame", the frame thread's processor time, and
// "Frame/process", the whole process's (Mesa's software renderer draws on worker threads of its own).
// Five repetitions each; the median is the figure to read.
#include <benchmark/benchmark.h>

inline void registerFrameBenchmarks(void (*frame)(benchmark::State&)) {
    benchmark::RegisterBenchmark("Frame", frame)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Frame/process", frame)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}
