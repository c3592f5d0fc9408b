#pragma once
// The showcase's design on a graphics backend (headless unless a test installs another): a display,
// the scene, viewing, lighting and HUD coordinators, and a frame that runs them in the engine's
// order. Keys are pressed by setting the context's keyboard table, as the keyboard does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/iContext.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
#include "render/Display.h"
#include "render/Lighting.h"
#include "scene/Scene.h"
#include "scene/Viewing.h"
#include "showcase/ShowcaseDesign.h"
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
        installBackends();
        platform::useTextRaster(raster.get());
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        ASSERT_TRUE(display->setup(nullptr));
        scene = new Scene(context);
        viewing = new Viewing(context);
        lighting = new Lighting(context);
        hud = CreateHUD(context);
        design = static_cast<ShowcaseDesign*>(CreateShowcaseDesign(context));
        // The engine's start-up order: the design first, then the coordinators.
        design->initialize(now);
        viewing->initialize(now);
        hud->initialize(now);
        // The activation that follows start-up: the display takes the design's projection.
        ASSERT_TRUE(display->restore());
    }
    void TearDown() override {
        design->Delete();
        hud->Delete();
        lighting->Delete();
        viewing->Delete();
        scene->Delete();
        display->Delete();
        context->Delete();
        platform::useTextRaster(nullptr);
        platform::useGraphics(nullptr);
    }

    // The graphics backend and the text raster the display and the fonts use.
    virtual void installBackends() {
        platform::useNullGraphics();
        raster = std::make_unique<platform::NullTextRaster>();
    }

    // One frame ms milliseconds after the last, in the engine's order, drawing included.
    void frame(int ms = 20) {
        now += ms;
        design->update(now);
        viewing->update(now);
        lighting->update();
        hud->update(now);
        display->beginDrawFrame();
        scene->render(true);
        display->alphaBlend(true);
        scene->render(false);
        display->alphaBlend(false);
        display->beginDrawHUD();
        hud->render();
        display->endDrawFrame();
    }
    // Frames of 20 ms for ms milliseconds.
    void run(int ms) {
        for (int t = 0; t < ms; t += 20) frame();
    }
    void press(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }
    // Pressed for one frame, then released.
    void tap(int action) {
        press(action);
        frame();
        press(action, false);
    }

    static std::vector<std::string> errors() { return testsupport::ScratchDirectory::errors(); }

    testsupport::ScratchDirectory scratch;
    std::unique_ptr<platform::TextRaster> raster;
    int now = 10000;
    iContext* context = nullptr;
    Display* display = nullptr;
    Scene* scene = nullptr;
    Viewing* viewing = nullptr;
    Lighting* lighting = nullptr;
    iHUD* hud = nullptr;
    ShowcaseDesign* design = nullptr;
};

}  // namespace showcasetest
