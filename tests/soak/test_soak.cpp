// The match engine with its real components on the headless backends for many frames, with faults at
// random frames of a seeded generator: the application loses and regains activation (also twice in a
// row, as a window manager may say it), the user presses F1 and confirms, the device is lost and reset
// on the next activation. Nothing may leak, trip a sanitizer or be reported but the lost devices.
//
// VELMORA_SOAK_FRAMES sets the number of frames (default 2000, a quick run for the test suite; `make
// soak` runs 100000 in the sanitizer build), VELMORA_SOAK_SEED the generator's seed (default 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "game/Design.h"
#include "game/Match.h"
#include "platform/Clock.h"
#include "platform/TextRaster.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
#include "platform/null/NullWindowing.h"
#include "support/ScratchDirectory.h"
#include "support/WrappedDesign.h"

namespace fs = std::filesystem;

namespace {

long long setting(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

// Every reading is a millisecond later, so a frame is due every fifth pass and no time is spent waiting.
class FastClock : public platform::Clock {
public:
    std::uint32_t milliseconds() override { return now++; }

private:
    std::uint32_t now = 1000;
};

struct Soak;
Soak* soak = nullptr;

// The real design, counted: every update is one frame, after which the soak may inject a fault.
class CountedDesign final : public testsupport::WrappedDesign {
public:
    CountedDesign(iContext* context, std::int64_t seed) : CountedDesign(new Design(context, [seed] { return seed; })) {}
    void update(int now) override;
    Design* matchDesign;

private:
    explicit CountedDesign(Design* design) : WrappedDesign(design), matchDesign(design) {}
};

struct Soak {
    platform::NullWindowing windowing;
    std::mt19937 random;
    long long frames = 0, framesWanted = 0;
    int suspensions = 0, resets = 0, losses = 0, doubleActivations = 0;
    CountedDesign* design = nullptr;
    std::int64_t matchSeed = 1;

    void afterFrame() {
        ++frames;
        // The headless device keeps a record of every call; a soak keeps only the counts.
        if (frames % 256 == 0) platform::nullGraphics().clearRecords();
        WindowHandle window = windowing.lastWindow();
        if (frames >= framesWanted) {
            windowing.inject(window, platform::messageKeyDown, platform::keyEscape);
            return;
        }
        switch (std::uniform_int_distribution<int>(0, 999)(random)) {
            case 0:
            case 1:
                ++suspensions;
                windowing.inject(window, platform::messageActivateApp, 0);
                comeBackOnWait();
                break;
            case 2:
                ++resets;
                windowing.inject(window, platform::messageKeyDown, platform::keyF1);
                comeBackOnWait();
                break;
            case 3:
                ++losses;
                platform::nullGraphics().loseDevice(true);
                windowing.inject(window, platform::messageActivateApp, 0);
                comeBackOnWait();
                break;
            case 4:
                ++doubleActivations;
                windowing.inject(window, platform::messageActivateApp, 1);
                windowing.inject(window, platform::messageActivateApp, 1);
                break;
            default: break;
        }
    }

    // While suspended the engine waits for a message: the user comes back, and the system says so
    // twice.
    void comeBackOnWait() {
        windowing.onWait = [this] {
            windowing.onWait = nullptr;
            WindowHandle window = windowing.lastWindow();
            windowing.inject(window, platform::messageActivateApp, 1);
            windowing.inject(window, platform::messageActivateApp, 1);
        };
    }
};

void CountedDesign::update(int now) {
    inner->update(now);
    soak->afterFrame();
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("resources/textures");
        fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "resources/textures/hudBackground.bmp",
                      "resources/textures/hudBackground.bmp");
        soak = &state;
        // The counted match on the headless backends, with the soak's user and its fast clock.
        program.design = [](iContext* context) -> iDesign* {
            return soak->design = new CountedDesign(context, soak->matchSeed);
        };
        // Every frame drawn, still ones too: the draw paths meet every injected fault, and each lost
        // device meets the present of its frame.
        program.engine.drawEveryFrame = true;
        backends = std::make_unique<HeadlessPlatform>(HeadlessBackends{.windowing = &state.windowing, .clock = &clock});
        install = std::make_unique<ProgramInstall>(program);
    }
    void TearDown() override {
        install.reset();
        backends.reset();
        soak = nullptr;
    }

    testsupport::ScratchDirectory scratch;
    Soak state;
    FastClock clock;
    Program program;
    std::unique_ptr<HeadlessPlatform> backends;
    std::unique_ptr<ProgramInstall> install;
};

TEST_F(SoakTest, MatchesRunThroughInjectedFaultsWithoutAReport) {
    const long long total = setting("VELMORA_SOAK_FRAMES", 2000);
    const auto seed = static_cast<std::uint32_t>(setting("VELMORA_SOAK_SEED", 1));
    state.random.seed(seed);
    // One match per engine, as per run of the program; each engine gets a share of the frames.
    const long long perMatch = 20000;
    int matches = 0, finished = 0;
    for (long long start = 0; start < total; start += perMatch) {
        state.framesWanted = std::min(total, start + perMatch);
        state.matchSeed = seed * 1000 + matches;
        iContext* context = CreateContext();
        iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
        ASSERT_TRUE(engine->isActive());
        EXPECT_EQ(engine->run(), 0) << "match " << matches;
        if (state.design->matchDesign->match()->over()) ++finished;
        engine->Delete();
        context->Delete();
        ++matches;

        // Everything the engine made on the device went with it.
        const platform::NullGraphicsState& device = platform::nullGraphics();
        EXPECT_EQ(device.devicesAlive, 0);
        EXPECT_EQ(device.texturesAlive, 0);
        EXPECT_EQ(device.buffersAlive, 0);
        EXPECT_EQ(state.windowing.windowCount(), 0);
        ASSERT_FALSE(HasFailure()) << "stopped after match " << matches;
    }
    std::cout << "soak seed " << seed << ": " << state.frames << " frames, " << matches << " matches (" << finished
              << " finished), " << state.suspensions << " suspensions, " << state.resets << " F1 resets, "
              << state.losses << " device losses, " << state.doubleActivations << " repeated activations\n";
    EXPECT_EQ(state.frames, total);
    // A lost device shows at the present of the frame it was lost in, once: the deactivation that
    // comes with it suspends the engine until the device is reset.
    EXPECT_EQ(testsupport::ScratchDirectory::errors(),
              std::vector<std::string>(static_cast<std::size_t>(state.losses), "Display::40 Failed to flip backbuffer"));
}

}  // namespace
