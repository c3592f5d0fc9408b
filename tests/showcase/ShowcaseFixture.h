#pragma once
// The showcase's stage as a test fixture, on the headless platform unless a test installs other
// backends, in a scratch working directory with a copy of the repository's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hud/iText.h"
#include "showcase/ShowcaseStage.h"
#include "support/ScratchDirectory.h"

namespace showcasetest {

namespace fs = std::filesystem;

inline std::string narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text);
    return out;
}
inline std::string shown(const iText* text) { return text ? narrow(text->text()) : "(no text)"; }

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "resources", "resources", fs::copy_options::recursive);
        const StagePlatform where = installBackends();
        stage = std::make_unique<ShowcaseStage>(10000, where);
        ASSERT_TRUE(stage->ready);
        context = stage->context;
        scene = stage->scene;
        viewing = stage->viewing;
        lighting = stage->lighting;
        audio = stage->audio;
        design = stage->design;
    }
    void TearDown() override { stage.reset(); }

    // Installs the backends a test runs on instead of the headless platform, if any, and says which
    // the stage runs on (by default the headless platform, which the stage installs itself).
    virtual StagePlatform installBackends() { return StagePlatform::headless; }

    void frame(int ms = 20) { stage->frame(ms); }
    // Frames of 20 ms for ms milliseconds.
    void run(int ms) {
        for (int t = 0; t < ms; t += 20) frame();
    }
    // The activation that follows start-up restores the lights and sounds, and their switches hold for
    // half a second from it (so that the key that brought the window back switches nothing): a test
    // that switches one first lets that half second pass, as a person's first press would.
    void waitOutTheActivation() { run(500); }
    void press(int action, bool down = true) { stage->press(action, down); }
    // Pressed for one frame, then released.
    void tap(int action) {
        press(action);
        frame();
        press(action, false);
    }

    static std::vector<std::string> errors() { return testsupport::ScratchDirectory::errors(); }

    testsupport::ScratchDirectory scratch;
    std::unique_ptr<ShowcaseStage> stage;
    iContext* context = nullptr;
    Scene* scene = nullptr;
    Viewing* viewing = nullptr;
    Lighting* lighting = nullptr;
    Audio* audio = nullptr;
    ShowcaseDesign* design = nullptr;
};

}  // namespace showcasetest
