// Frames that redraw only what moved leave the same picture as frames drawn whole: the engine runs a
// script of moves on the real GL backend offscreen (an object moved out from under a translucent one,
// one turned in place, one deleted, one made, the translucent one moved), once as it runs and once with
// whole pictures asked for, and every picture presented is read back and compared byte for byte.
// Texts an object sets as it is drawn may change outside the part a frame redraws: the picture after
// such a frame may lag, the one after it must not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramInstall.h"
#include "core/iEngine.h"
#include "platform/TextRaster.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/services/image/GraphicsImage.h"
#include "platform/text/FreeTypeRaster.h"
#include "core/EngineFactories.h"
#include "render/FrameArea.h"
#include "render/Published.h"
#include "render_gl/GlDriver.h"
#include "scene/Formatters.h"
#include "scene/iScene.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDesign.h"

using testsupport::ScriptedDesign;
using testsupport::ScriptedScene;

namespace {

// The engine's scene, passing everything on to the real one and counting the frames it limits to a
// part.
class CountingScene final : public iScene, public FrameAreaSource {
public:
    explicit CountingScene(iContext* context)
        : scene(CreateScene(context)), area(dynamic_cast<FrameAreaSource*>(scene)) {}
    bool frameArea(const FrameView& view, bool mayLimit, platform::PixelRect& part) override {
        const bool limited = area->frameArea(view, mayLimit, part);
        limitedFrames += limited;
        return limited;
    }
    bool add(iTexture* t) override { return scene->add(t); }
    bool add(iObject* o) override { return scene->add(o); }
    void render(bool opaquePass) override { scene->render(opaquePass); }
    void suspend() override { scene->suspend(); }
    void release() override { scene->release(); }
    bool remove(iTexture* t) override { return scene->remove(t); }
    bool remove(iObject* o) override { return scene->remove(o); }
    void Delete() override {
        scene->Delete();
        delete this;
    }

    iScene* scene;
    FrameAreaSource* area;
    int limitedFrames = 0;
};

// The one the running engine made.
CountingScene* counting = nullptr;
iScene* createCountingScene(iContext* context) { return counting = new CountingScene(context); }

struct Played {
    std::vector<platform::RgbaImage> pictures;  // the picture presented before each step after the first
    int limitedFrames = 0;
};

class PartialPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        testsupport::ScratchDirectory::copyIn(VELMORA_SOURCE_DIR, "resources/textures/hudBackground.bmp");
    }

    Played play(const std::vector<ScriptedDesign::Step>& steps, bool whole) {
        Played run;
        int limitedBefore = 0;  // by the frames before the first step
        std::vector<ScriptedDesign::Step> script;
        for (std::size_t i = 0; i <= steps.size(); ++i)
            script.push_back([&, i](ScriptedScene& s) {
                if (i == 0) {
                    limitedBefore = counting->limitedFrames;
                } else {
                    platform::RgbaImage picture;
                    EXPECT_TRUE(platform::readBackBuffer(DisplayDevice(), picture)) << "before step " << i;
                    run.pictures.push_back(std::move(picture));
                }
                if (i < steps.size()) {
                    steps[i](s);
                } else {
                    run.limitedFrames = counting->limitedFrames - limitedBefore;
                }
            });
        platform::SdlWindowing windowing;
        EXPECT_TRUE(windowing.available()) << SDL_GetError();
        std::unique_ptr<platform::TextRaster> raster = platform::createFreeTypeRaster();
        Program program;
        program.design = [&script](iContext* c) -> iDesign* { return new ScriptedDesign(c, script); };
        program.run.dialog = DialogPolicy::defaults;
        program.engine.wholePictures = whole;
        EngineFactories components = engineFactories();
        components.scene = createCountingScene;
        ProgramInstall install(program, components);
        platform::useWindowing(&windowing);
        platform::useGlGraphics();
        platform::useTextRaster(raster.get());
        iContext* context = CreateContext();
        iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
        EXPECT_EQ(engine->run(), 0);
        engine->Delete();
        context->Delete();
        platform::useTextRaster(nullptr);
        platform::useGraphics(nullptr);
        platform::useWindowing(nullptr);
        return run;
    }

    testsupport::ScratchDirectory scratch;
};

bool same(const platform::RgbaImage& a, const platform::RgbaImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// How many pixels differ, and by how much at most in any channel.
std::pair<int, int> difference(const platform::RgbaImage& a, const platform::RgbaImage& b) {
    int pixels = 0, most = 0;
    for (std::size_t i = 0; i + 3 < std::min(a.pixels.size(), b.pixels.size()); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        pixels += d > 0;
        most = std::max(most, d);
    }
    return {pixels, most};
}

TEST_F(PartialPictures, EveryPictureEqualsTheSameSceneDrawnWhole) {
    auto right = [](ScriptedScene& s) { s.mover->translate(5, 0, 0); };
    const std::vector<ScriptedDesign::Step> steps = {
        [](ScriptedScene&) {},
        right, right, right, right, right,  // out from under the veil
        [](ScriptedScene& s) { s.spinner->rotatey(0.5f); },
        [](ScriptedScene& s) { s.doomed->Delete(); },
        [](ScriptedScene& s) { s.mover->translate(0, -4, 0); },
        [](ScriptedScene&) { CreateBox(-3, -3, -3, 3, 3, 3, Colour(0.9f, 0.9f, 0.9f, 1))->translate(-45, 22, -5); },
        [](ScriptedScene& s) { s.veil->translate(12, 3, 0); },
        [](ScriptedScene& s) { s.veil->translate(12, 3, 0); },
    };
    const Played partial = play(steps, false);
    const Played whole = play(steps, true);
    ASSERT_EQ(partial.pictures.size(), steps.size());
    ASSERT_EQ(whole.pictures.size(), steps.size());
    EXPECT_GE(partial.limitedFrames, static_cast<int>(steps.size()) - 2) << "the moves redraw parts";
    EXPECT_EQ(whole.limitedFrames, 0);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "after step " << k);
        ASSERT_EQ(partial.pictures[k].width, 800);
        ASSERT_EQ(partial.pictures[k].height, 600);
        const auto [pixels, most] = difference(partial.pictures[k], whole.pictures[k]);
        EXPECT_TRUE(same(partial.pictures[k], whole.pictures[k])) << pixels << " pixels differ, by up to " << most;
        // Every step changed the picture: the comparison is not of two unchanging pictures.
        if (k > 0) {
            EXPECT_FALSE(same(whole.pictures[k], whole.pictures[k - 1]));
        }
    }
}

// The texts attached to moving objects change as they are drawn, in frames that redraw only around
// the objects; the frames that follow, with nothing new to show, still bring the pictures up to date.
TEST_F(PartialPictures, TextsSetWhileAPartIsRedrawnShowAFrameLater) {
    // a: attach the texts, r: move the mover right, s: spin the spinner, .: nothing.
    const std::string script = "a.r..rr..s..sr..";
    std::vector<ScriptedDesign::Step> steps;
    for (char c : script)
        steps.push_back([c](ScriptedScene& s) {
            if (c == 'a') {
                s.mover->attachText(s.text, positionText);
                s.spinner->attachText(CreateText(0, 0.1f, 0.5f, 0.2f, 0, L""), xAxisText);
            }
            if (c == 'r') s.mover->translate(5, 0, 0);
            if (c == 's') s.spinner->rotatey(0.5f);
        });
    const Played partial = play(steps, false);
    const Played whole = play(steps, true);
    ASSERT_EQ(partial.pictures.size(), steps.size());
    ASSERT_EQ(whole.pictures.size(), steps.size());
    EXPECT_GE(partial.limitedFrames, 4) << "the moves redraw parts";
    // After a quiet step's frame, the frame after the last change has come and gone.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (script[k] != '.') continue;
        SCOPED_TRACE(testing::Message() << "after step " << k);
        const auto [pixels, most] = difference(partial.pictures[k], whole.pictures[k]);
        EXPECT_TRUE(same(partial.pictures[k], whole.pictures[k])) << pixels << " pixels differ, by up to " << most;
    }
}

}  // namespace
