// The processor time of one frame of the showcase on the real backends offscreen (SDL's offscreen
// driver, Mesa's GL), run by the engine's own loop and drawn whether or not anything changed, seen from
// the flying camera's start: the loop's look at the window's messages, the input devices' updates,
// the design's update (its actions), viewing,
// audio (the four continuous sounds playing; with no output device nothing is mixed), lighting
// and HUD updates, the frame begin, both scene passes (sky box, floor grid, boxes, the stock
// shapes, four translucent billboards), the heads-up display with its 32 texts, and the frame end
// (present). Three lights and the clone of the spot are lit.
//
//   bench_showcase [benchmark options]
//
// "Frame" counts the frame's own thread; "Frame/process" adds the driver's rasterising threads (Mesa's
// software renderer draws on worker threads; a graphics card would do that work). The median of the
// repetitions is the figure to read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "FrameBenchmarks.h"
#include "app/RealPlatform.h"
#include "showcase/ShowcaseLights.h"
#include "showcase/ShowcaseStage.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

showcasetest::ShowcaseStage* stage = nullptr;

void timeFrames(benchmark::State& state) {
    for (auto _ : state) stage->frame();
    if (!testsupport::ScratchDirectory::errors().empty()) state.SkipWithError("the showcase reported errors");
}

}  // namespace

int main(int argc, char** argv) {
    registerFrameBenchmarks(&timeFrames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int status = 0;
    {
        // The showcase reads resources\ from its working directory and writes error.log there.
        testsupport::ScratchDirectory scratch;
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "resources", "resources", fs::copy_options::recursive);
        // The real backends offscreen, on the dialog's defaults, without a sound output.
        RealPlatform backends(/*offscreen=*/true, /*sound=*/false);
        {
            showcasetest::ShowcaseStage showcase(10000, showcasetest::StagePlatform::installed,
                                                 /*drawEveryFrame=*/true);
            if (!showcase.ready) {
                std::fprintf(stderr, "bench_showcase: the showcase did not start on the offscreen driver\n");
                status = 1;
            } else {
                // Clone the spot, then let go: every light is lit from here on.
                showcase.press(ACTION_CLONE_SPOTLIGHT);
                showcase.frame();
                showcase.press(ACTION_CLONE_SPOTLIGHT, false);
                showcase.frame();
                stage = &showcase;
                benchmark::RunSpecifiedBenchmarks();
                stage = nullptr;
            }
        }
    }
    benchmark::Shutdown();
    return status;
}
