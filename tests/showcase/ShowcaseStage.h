#pragma once
// The showcase in the whole engine, a frame at a time. The engine starts up as the program's does, with
// the showcase's design put in by the program install, on the headless platform (or on the backends a
// bench or test has installed); each frame() then lets the engine's own loop run one frame, at a time
// the stage's clock gives, and stop. Whatever order the engine runs its components in, start-up and
// frames here run in it. Keys are pressed by setting the context's keyboard table, as the keyboard
// does. Reads resources/ from the working directory.
#include <cstdint>
#include <memory>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "audio/Audio.h"
#include "audio/AudioAddress.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "platform/Clock.h"
#include "platform/Windowing.h"
#include "render/Lighting.h"
#include "render/LightingAddress.h"
#include "scene/Scene.h"
#include "scene/SceneAddress.h"
#include "scene/Viewing.h"
#include "showcase/ShowcaseDesign.h"
#include "support/WrappedDesign.h"

namespace showcasetest {

// The millisecond counter the stage moves on; it wraps as the system's does.
class StageClock final : public platform::Clock {
public:
    explicit StageClock(std::uint32_t start) : time(start) {}
    std::uint32_t milliseconds() override { return time; }
    std::uint32_t time;
};

// The showcase's design as the engine sees it: after each update it asks the loop to end, so the
// frame it was updated in runs to its end (drawing, sound) and the loop stops before the next.
class OneFrameDesign final : public testsupport::WrappedDesign {
public:
    using WrappedDesign::WrappedDesign;
    void update(int now) override {
        inner->update(now);
        platform::windowing().postQuit(0);
    }
};

// Which backends the stage runs on.
enum class StagePlatform {
    headless,   // the headless platform, installed by the stage
    installed,  // those installed already (the real ones offscreen, for a bench or a GL test)
};

class ShowcaseStage {
public:
    // start: the millisecond counter when the program starts. drawEveryFrame: every frame draws, changed
    // or not (a benchmark's frames all draw; the showcase's own program draws only what changed).
    explicit ShowcaseStage(int start = 10000, StagePlatform where = StagePlatform::headless,
                           bool drawEveryFrame = false)
        : clock(static_cast<std::uint32_t>(start)) {
        if (where == StagePlatform::headless)
            headless = std::make_unique<HeadlessPlatform>(HeadlessBackends{.clock = &clock});
        else
            platform::useClock(&clock);
        program.design = [this](iContext* c) -> iDesign* {
            design = static_cast<ShowcaseDesign*>(CreateShowcaseDesign(c));
            return new OneFrameDesign(design);
        };
        program.engine.drawEveryFrame = drawEveryFrame;
        install = std::make_unique<ProgramInstall>(program);
        context = CreateContext();
        engine = CreateEngine(nullptr, platform::showNormal, context);
        // The messages start-up left, taken as the loop takes them before its first frame: among them
        // the activation that restores the display with the design's projection.
        platform::windowing().postQuit(0);
        engine->run();
        scene = dynamic_cast<Scene*>(SceneAddress());
        viewing = dynamic_cast<Viewing*>(ViewingAddress());
        lighting = dynamic_cast<Lighting*>(LightingAddress());
        audio = dynamic_cast<Audio*>(AudioAddress());
        ready = engine->isActive() && design && scene && viewing && lighting && audio;
    }
    ~ShowcaseStage() {
        engine->Delete();
        context->Delete();
        install.reset();
        if (headless)
            headless.reset();
        else
            platform::useClock(nullptr);
    }
    ShowcaseStage(const ShowcaseStage&) = delete;
    ShowcaseStage& operator=(const ShowcaseStage&) = delete;

    // One frame ms milliseconds after the last, run by the engine's loop: at least the gap its pace
    // keeps between frames (17 ms at the 60 Hz the headless and offscreen displays report). A frame that
    // the loop's quiet pace (after a second without a new picture) would not run yet comes as after an
    // event, which ends the quiet.
    void frame(int ms = 20) {
        clock.time += static_cast<std::uint32_t>(ms);
        engine->run();
    }
    void press(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }

    bool ready = false;
    iContext* context = nullptr;
    Scene* scene = nullptr;
    Viewing* viewing = nullptr;
    Lighting* lighting = nullptr;
    Audio* audio = nullptr;
    ShowcaseDesign* design = nullptr;

private:
    StageClock clock;
    std::unique_ptr<HeadlessPlatform> headless;
    Program program;
    std::unique_ptr<ProgramInstall> install;
    iEngine* engine = nullptr;
};

}  // namespace showcasetest
