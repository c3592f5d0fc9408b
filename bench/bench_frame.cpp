// The processor time of one frame outside the players' search, on the real backends offscreen (SDL's
// offscreen driver, Mesa's GL): the program's engine starts up as usual with its own design, which
// places its grid, light, camera and texts and plays the two opening moves; 98 more stones bring the
// board to 100 boxes. Then the engine's frame sequence runs without the design's turn: input, viewing,
// audio, lighting and HUD updates, the frame begin, both scene passes, the HUD, the frame end (present),
// sound card and audio.
//
//   bench_frame [benchmark options]
//
// "Frame" counts the frame's own thread; "Frame/process" adds the driver's rasterising threads (Mesa's
// software renderer draws on worker threads; a graphics card would do that work). One stone moves a
// little in every frame, so every frame is drawn: as the program runs, only the pixels around that
// stone. "WholeFrame/process" draws the whole picture every frame instead (a program may ask for that),
// which keeps the full cost of drawing in sight. The median of the repetitions is the figure to read.
// --whole with --frames=N profiles whole pictures.
//
// "Still/process" is the other side: the engine's own loop for a second with nothing changing (the
// design holds its turn), as a finished match sits on a desktop. Its time is the process's processor
// time per second of that loop: 20 ms is 2% of a core.
//
// BENCH_STONES=N sets the number of stones (100 by default; 2 and 225 show the cost of each one).
#include <benchmark/benchmark.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(what)
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "FrameBenchmarks.h"
#include "app/ProgramInstall.h"
#include "app/RealPlatform.h"
#include "audio/iAudio.h"
#include "audio/iSoundCard.h"
#include "core/EngineFactories.h"
#include "core/Error.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "core/iWindow.h"
#include "game/BoardGeometry.h"
#include "game/Design.h"
#include "hud/iHUD.h"
#include "input/iJoystick.h"
#include "input/iKeyboard.h"
#include "input/iMouse.h"
#include "platform/Clock.h"
#include "platform/Windowing.h"
#include "programs/velmora/MatchProgram.h"
#include "render/iDisplay.h"
#include "render/FrameArea.h"
#include "render/FrameView.h"
#include "render/iLighting.h"
#include "scene/Box.h"
#include "scene/Scene.h"
#include "scene/iObject.h"
#include "scene/iScene.h"
#include "scene/iViewing.h"
#include "support/ScratchDirectory.h"
#include "support/WrappedDesign.h"

namespace {

namespace fs = std::filesystem;

// The stones on the board: BENCH_STONES, or 100.
int stones() {
    const char* n = std::getenv("BENCH_STONES");
    int count = n ? std::atoi(n) : 100;
    return count < 2 ? 2 : count > BOARD_CELLS ? BOARD_CELLS : count;
}

// The design with its turn held: while held, the engine's loop runs without a move.
class HeldDesign final : public testsupport::WrappedDesign {
public:
    using WrappedDesign::WrappedDesign;
    void update(int now) override {
        if (!held) inner->update(now);
    }
    bool held = false;
};

// The monotonic clock, which ends the engine's loop once it reads past a deadline.
class DeadlineClock final : public platform::Clock {
public:
    std::uint32_t milliseconds() override {
        const std::uint32_t t = steady.milliseconds();
        if (armed && static_cast<std::int32_t>(t - deadline) >= 0) {
            armed = false;
            platform::windowing().postQuit(0);
        }
        return t;
    }
    void endAfter(std::uint32_t ms) {
        deadline = steady.milliseconds() + ms;
        armed = true;
    }

private:
    struct Steady final : platform::Clock {
        std::uint32_t milliseconds() override {
            using namespace std::chrono;
            return static_cast<std::uint32_t>(
                duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
        }
    } steady;
    std::uint32_t deadline = 0;
    bool armed = false;
};

// The components the engine makes, caught on their way out of the real factories, so the frame can
// be run here step by step.
struct Components {
    iWindow* window = nullptr;
    iKeyboard* keyboard = nullptr;
    iMouse* mouse = nullptr;
    iJoystick* joystick = nullptr;
    iDisplay* display = nullptr;
    iSoundCard* soundCard = nullptr;
    iScene* scene = nullptr;
    iViewing* viewing = nullptr;
    iLighting* lighting = nullptr;
    iAudio* audio = nullptr;
    iHUD* hud = nullptr;
    Design* design = nullptr;
    HeldDesign* held = nullptr;
} parts;

const EngineFactories real = realEngineFactories();

EngineFactories catching() {
    EngineFactories f = real;
    f.window = [](InstanceHandle i, int show, iContext* c) { return parts.window = real.window(i, show, c); };
    f.keyboard = [](InstanceHandle i, iContext* c) { return parts.keyboard = real.keyboard(i, c); };
    f.mouse = [](InstanceHandle i, iContext* c) { return parts.mouse = real.mouse(i, c); };
    f.joystick = [](InstanceHandle i, iContext* c) { return parts.joystick = real.joystick(i, c); };
    f.display = [](iContext* c) { return parts.display = real.display(c); };
    f.soundCard = [](iContext* c) { return parts.soundCard = real.soundCard(c); };
    f.scene = [](iContext* c) { return parts.scene = real.scene(c); };
    f.viewing = [](iContext* c) { return parts.viewing = real.viewing(c); };
    f.lighting = [](iContext* c) { return parts.lighting = real.lighting(c); };
    f.audio = [](iContext* c) { return parts.audio = real.audio(c); };
    f.hud = [](iContext* c) { return parts.hud = real.hud(c); };
    return f;
}

// The repository's resources/, looked for above the working directory and above this program.
std::optional<fs::path> findResources() {
    std::error_code ignored;
    for (fs::path start : {fs::current_path(), fs::read_symlink("/proc/self/exe", ignored).parent_path()})
        for (fs::path at = start; !at.empty(); at = at.parent_path()) {
            if (fs::exists(at / "resources" / "textures" / "hudBackground.bmp")) return at / "resources";
            if (at == at.parent_path()) break;
        }
    return std::nullopt;
}

std::string errorLog() {
    std::ifstream in("error.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program on the real backends, in a scratch working directory with a copy of resources/, its
// board brought to 100 boxes. Empty `problem` when it is ready.
class World {
public:
    World() {
        if (!resources) {
            problem = "resources/ not found above the working directory or the program";
            return;
        }
        if (scratch.where().empty()) {
            problem = "no scratch directory";
            return;
        }
        fs::copy(*resources, "resources", fs::copy_options::recursive);

        // The match of seed 7 on the real backends offscreen, its components caught on their way out,
        // its design's turn able to be held.
        MatchSettings seven;
        seven.seed = 7;
        program.design = [seven](iContext* c) -> iDesign* {
            iDesign* d = createMatchDesign(c, seven);
            parts.design = dynamic_cast<Design*>(d);
            return parts.held = new HeldDesign(d);
        };
        backends = std::make_unique<RealPlatform>(true);
        platform::useClock(&clock);
        install = std::make_unique<ProgramInstall>(program, catching());
        context = CreateContext();
        engine = CreateEngine(nullptr, platform::showNormal, context);
        if (!engine->isActive() || !parts.design) {
            problem = "the engine did not start: " + errorLog();
            return;
        }
        // The messages waiting after start-up, as the loop takes them before its first frame: among
        // them the activation that restores the display with the design's projection.
        int exitCode = 0;
        bool running = true;
        while (running && parts.window->processMessage(exitCode, running)) {
        }
        if (!running) {
            problem = "the program quit during start-up";
            return;
        }
        // The two opening moves through the design (texts set as in a match), then stones of both
        // colours spread over the board the way the design places them.
        // The second move's stone is the one that moves, whatever the count: every count then measures
        // the same frame, that stone and the mark on it redrawn, among more or fewer neighbours.
        parts.design->update(static_cast<int>(now()));
        Scene* list = dynamic_cast<Scene*>(parts.scene);
        const int before = list ? list->objectCount() : 0;
        parts.design->update(static_cast<int>(now()));
        moving = list && list->objectCount() > before ? list->object(before) : nullptr;
        const Board& board = parts.design->match()->board();
        int placed = board.moves;
        const int wanted = stones();
        for (int k = 0; placed < wanted; ++k) {
            int cell = (k * 7) % BOARD_CELLS;  // 7 is prime to 225: every cell once
            if (board.cells[cell]) continue;
            Colour colour = placed % 2 ? Colour(0.0f, 0.9f, 0.1f, 1.0f) : Colour(0.9f, 0.0f, 0.1f, 1.0f);
            iObject* box = CreateBox(-8, 0, -8, 8, 0.5f, 8, colour);
            const Vector at = squareCentre(rowOf(cell), colOf(cell));
            box->translate(at.x, at.y, at.z);
            ++placed;
        }
        parts.held->held = true;
        if (!moving) problem = "no stone on the board to move";
        if (!errorLog().empty()) problem = "the program reported: " + errorLog();
    }
    ~World() {
        if (engine) engine->Delete();
        if (context) context->Delete();
        install.reset();
        platform::useClock(nullptr);
        backends.reset();
    }

    // The engine's frame, without the design's turn, with one stone moved a little (back and forth).
    void frame() {
        int t = static_cast<int>(now());
        if (moving) moving->translate(0, (step = -step), 0);
        parts.keyboard->update();
        parts.mouse->update();
        parts.joystick->update();
        parts.viewing->update(t);
        parts.audio->update(t);
        parts.lighting->update();
        parts.hud->update(t);
        parts.display->beginDrawFrame(
            FrameView::fromContext(*context, parts.display->width(), parts.display->height()),
            dynamic_cast<FrameAreaSource*>(parts.scene));
        parts.scene->render(true);
        parts.display->alphaBlend(true);
        parts.scene->render(false);
        parts.display->alphaBlend(false);
        parts.display->beginDrawHUD();
        parts.hud->render();
        parts.display->endDrawFrame();
        parts.soundCard->update();
        parts.audio->render(t);
    }

    // The engine's own loop for `ms` milliseconds.
    void still(std::uint32_t ms) {
        clock.endAfter(ms);
        engine->run();
    }

    std::string problem;

private:
    // Found before the scratch directory becomes the working directory.
    std::optional<fs::path> resources = findResources();
    testsupport::ScratchDirectory scratch;
    Program program;
    std::unique_ptr<RealPlatform> backends;
    std::unique_ptr<ProgramInstall> install;
    DeadlineClock clock;
    iObject* moving = nullptr;
    float step = 0.01f;
    iContext* context = nullptr;
    iEngine* engine = nullptr;
};

World* world = nullptr;

void timeFrames(benchmark::State& state) {
    if (!world->problem.empty()) {
        state.SkipWithError(world->problem.c_str());
        return;
    }
    for (auto _ : state) world->frame();
    if (!errorLog().empty()) state.SkipWithError(("the program reported: " + errorLog()).c_str());
}

void timeWholeFrames(benchmark::State& state) {
    setWholePictures(true);
    timeFrames(state);
    setWholePictures(false);
}

void timeStill(benchmark::State& state) {
    if (!world->problem.empty()) {
        state.SkipWithError(world->problem.c_str());
        return;
    }
    world->still(200);  // the picture of the last drawn frame is presented once; then nothing changes
    for (auto _ : state) world->still(1000);
    if (!errorLog().empty()) state.SkipWithError(("the program reported: " + errorLog()).c_str());
}

}  // namespace

// --frames=N runs N frames without timing them and ends: a fixed amount of work for a profiler. Under
// callgrind only those frames are counted, after a few that let the driver compile its shaders (run it
// with LP_NUM_THREADS=0, so that Mesa rasterises each frame within it rather than on threads that lag).
// These options are taken out of the arguments before the benchmark library reads the rest.
static const char* takeArgument(int& argc, char** argv, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, n) == 0) {
            const char* found = argv[i];
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            return found;
        }
    return nullptr;
}

int main(int argc, char** argv) {
    const char* frameCount = takeArgument(argc, argv, "--frames=");
    const long frames = frameCount ? std::strtol(frameCount + 9, nullptr, 10) : -1;
    const bool whole = takeArgument(argc, argv, "--whole") != nullptr;
    registerFrameBenchmarks(&timeFrames);
    benchmark::RegisterBenchmark("WholeFrame/process", &timeWholeFrames)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Still/process", &timeStill)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int status = 0;
    {
        World scene;
        world = &scene;
        if (!scene.problem.empty()) {
            std::fprintf(stderr, "bench_frame: %s\n", scene.problem.c_str());
            status = 1;
        } else if (frames >= 0) {
            setWholePictures(whole);
            for (int i = 0; i < 30; ++i) scene.frame();
            CALLGRIND_ZERO_STATS;
            for (long i = 0; i < frames; ++i) scene.frame();
            CALLGRIND_DUMP_STATS_AT("frames");
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        world = nullptr;
    }
    benchmark::Shutdown();
    return status;
}
