// The showcase in the whole engine on the headless backends: the user switches away from it and back,
// reconfigures it with F1 (the device and the window are made anew) and ends it with Esc; its lights
// are lit and its continuous sounds play again each time, and nothing is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "hud/iText.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullWindowing.h"
#include "showcase/ShowcaseDesign.h"
#include "showcase/ShowcaseFixture.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using showcasetest::shown;

ShowcaseDesign* liveDesign = nullptr;

// What the user does, one step every 200 ms of frames; each step first notes what the showcase
// shows at that moment.
struct Seen {
    std::vector<std::string> lightStates;  // point, spot, distant
    std::vector<std::string> soundStates;  // the five slots
    int litOnDevice = 0;
};

class ScriptedUser : public platform::NullWindowing {
public:
    std::vector<std::function<void(ScriptedUser&)>> steps;
    std::vector<Seen> seen;

    void send(std::uint32_t id, std::uintptr_t wParam) { inject(lastWindow(), id, wParam); }

    ScriptedUser() {
        // While the showcase is switched away the engine waits for a message: the next step is it.
        onWait = [this] { step(); };
    }

protected:
    void pumpNative() override {
        if (Clock::now() >= due) step();
    }

private:
    void step() {
        if (!liveDesign || next >= steps.size()) return;
        const showcase::ShowcaseLights& lights = *liveDesign->lights();
        Seen now;
        for (const showcase::Indicator* i : {&lights.pointState, &lights.spotState, &lights.sunState})
            now.lightStates.push_back(shown(i->state));
        for (const iText* t : liveDesign->soundIndicators().slot) now.soundStates.push_back(shown(t));
        for (const auto& [index, on] : platform::nullGraphics().lightEnabled) now.litOnDevice += on;
        seen.push_back(now);
        steps[next++](*this);
        due = Clock::now() + std::chrono::milliseconds(200);
    }

    std::size_t next = 0;
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(200);
};

TEST(ShowcaseEngine, LightsAndSoundsComeBackAfterSwitchingAwayAndAfterF1AndEscEndsItCleanly) {
    testsupport::ScratchDirectory scratch;
    ASSERT_FALSE(scratch.where().empty());
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "resources", "resources", fs::copy_options::recursive);
    ScriptedUser user;
    // The headless platform with this user at the window, and the showcase's design in the engine.
    auto backends = std::make_unique<HeadlessPlatform>(HeadlessBackends{.windowing = &user});
    Program program;
    program.design = [](iContext* context) -> iDesign* {
        return liveDesign = static_cast<ShowcaseDesign*>(CreateShowcaseDesign(context));
    };
    auto install = std::make_unique<ProgramInstall>(program);

    // The window is activated as it appears, as a desktop does.
    user.steps = {
        [](ScriptedUser& u) { u.send(platform::messageActivateApp, 1); },
        [](ScriptedUser& u) { u.send(platform::messageActivateApp, 0); },
        [](ScriptedUser& u) { u.send(platform::messageActivateApp, 1); },
        [](ScriptedUser& u) { u.send(platform::messageKeyDown, platform::keyF1); },
        [](ScriptedUser& u) { u.send(platform::messageKeyDown, platform::keyEscape); },
    };
    iContext* context = CreateContext();
    iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
    const int exitCode = engine->run();
    engine->Delete();
    context->Delete();
    liveDesign = nullptr;
    install.reset();
    backends.reset();

    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(user.seen.size(), 5u);
    const std::vector<std::string> allOn{"+", "+", "+"};
    // The continuous sounds play whenever the showcase is in front; the discrete one was never asked.
    const std::vector<std::string> playing{"+", "o", "+", "+", "+"};
    // Running, then switched away (the lights are put out), back, and after F1.
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(user.seen[i].lightStates, allOn);
        EXPECT_EQ(user.seen[i].litOnDevice, 3);
        EXPECT_EQ(user.seen[i].soundStates, playing);
    }
    EXPECT_EQ(user.seen[2].lightStates, (std::vector<std::string>{"o", "o", "o"}));
    EXPECT_EQ(user.seen[2].litOnDevice, 0);
    EXPECT_EQ(user.seen[2].soundStates, (std::vector<std::string>{"o", "o", "o", "o", "o"}));
    EXPECT_EQ(testsupport::ScratchDirectory::errors(), std::vector<std::string>{});
}

}  // namespace
