#pragma once
// The showcase's stage as a test fixture, on the headless backends unless a test installs others,
// in a scratch working directory with a copy of the repository's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hud/iText.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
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
        platform::useNullAudio();
        installBackends();
        platform::useTextRaster(raster.get());
        stage = std::make_unique<ShowcaseStage>();
        ASSERT_TRUE(stage->ready);
        context = stage->context;
        scene = stage->scene;
        viewing = stage->viewing;
        lighting = stage->lighting;
        audio = stage->audio;
        design = stage->design;
    }
    void TearDown() override {
        stage.reset();
        platform::useTextRaster(nullptr);
        platform::useGraphics(nullptr);
        platform::useAudio(nullptr);
    }

    // The graphics backend and the text raster the display and the fonts use.
    virtual void installBackends() {
        platform::useNullGraphics();
        raster = std::make_unique<platform::NullTextRaster>();
    }

    void frame(int ms = 20) { stage->frame(ms); }
    // Frames of 20 ms for ms milliseconds.
    void run(int ms) {
        for (int t = 0; t < ms; t += 20) frame();
    }
    void press(int action, bool down = true) { stage->press(action, down); }
    // Pressed for one frame, then released.
    void tap(int action) {
        press(action);
        frame();
        press(action, false);
    }

    static std::vector<std::string> errors() { return testsupport::ScratchDirectory::errors(); }

    testsupport::ScratchDirectory scratch;
    std::unique_ptr<platform::TextRaster> raster;
    std::unique_ptr<ShowcaseStage> stage;
    iContext* context = nullptr;
    Scene* scene = nullptr;
    Viewing* viewing = nullptr;
    Lighting* lighting = nullptr;
    Audio* audio = nullptr;
    ShowcaseDesign* design = nullptr;
};

}  // namespace showcasetest
