// The engine on the headless backends redraws only the part of the picture that moved: after objects
// moved, came or went, and nothing else changed, the frame is cleared and drawn inside a scissor
// rectangle around them, with only the objects that may reach it; a camera, light or text change, or a
// program that asks for whole pictures, gets the whole picture.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "core/iEngine.h"
#include "platform/null/NullGraphics.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDesign.h"

using platform::nullGraphics;
using platform::PixelRect;
using testsupport::ScriptedDesign;
using testsupport::ScriptedScene;

namespace {

// What one drawn frame asked of the device.
struct Drawn {
    std::optional<PixelRect> area;  // the scissor its clear met; none: the whole picture
    int copies = 0;                 // objects drawn, counting each copy of an instanced draw
};

class PartialFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        testsupport::ScratchDirectory::copyIn(VELMORA_SOURCE_DIR, "resources/textures/hudBackground.bmp");
        backends = std::make_unique<HeadlessPlatform>();
    }

    // Runs the steps, one per frame, and gives for each the frame drawn after it (none: not drawn).
    std::vector<std::optional<Drawn>> run(std::vector<ScriptedDesign::Step> steps, bool whole = false) {
        std::vector<std::optional<Drawn>> frames;
        std::size_t clears = 0, draws = 0;
        // Each step first notes what the frame after the step before it drew.
        auto note = [&frames, &clears, &draws](bool first) {
            const auto& g = nullGraphics();
            if (!first) {
                std::optional<Drawn> d;
                if (g.clearAreas.size() > clears) {
                    d = Drawn{g.clearAreas.back(), 0};
                    for (std::size_t i = draws; i < g.draws.size(); ++i)
                        d->copies += g.draws[i].instances.empty() ? 1 : static_cast<int>(g.draws[i].instances.size());
                }
                frames.push_back(d);
            }
            clears = g.clearAreas.size();
            draws = g.draws.size();
        };
        std::vector<ScriptedDesign::Step> noting;
        for (std::size_t i = 0; i <= steps.size(); ++i)
            noting.push_back([note, i, step = i < steps.size() ? steps[i] : nullptr](ScriptedScene& s) {
                note(i == 0);
                if (step) step(s);
            });
        Program program;
        program.design = [noting](iContext* c) -> iDesign* { return new ScriptedDesign(c, noting); };
        program.engine.wholePictures = whole;
        ProgramInstall install(program);
        iContext* context = CreateContext();
        iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
        EXPECT_EQ(engine->run(), 0);
        engine->Delete();
        context->Delete();
        return frames;
    }

    testsupport::ScratchDirectory scratch;
    std::unique_ptr<HeadlessPlatform> backends;
};

const PixelRect screen{0, 0, 800, 600};
bool limited(const std::optional<Drawn>& d) { return d && d->area; }
bool whole(const std::optional<Drawn>& d) { return d && !d->area; }
long long area(const PixelRect& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

TEST_F(PartialFrames, MovesComingsAndGoingsRedrawAPartAndEverythingElseTheWhole) {
    auto nothing = [](ScriptedScene&) {};
    const auto frames = run({
        nothing,                                                      // 0: the first picture
        [](ScriptedScene& s) { s.mover->translate(6, 0, 0); },       // 1
        [](ScriptedScene& s) { s.spinner->rotatey(0.4f); },          // 2: turned in place
        [](ScriptedScene& s) { s.doomed->Delete(); },                // 3
        [](ScriptedScene& s) { s.camera->translate(0, 0, 5); },      // 4
        [](ScriptedScene& s) { s.light->rotatex(0.2f); },            // 5
        [](ScriptedScene& s) { s.text->set(L"moved"); },             // 6
        [](ScriptedScene& s) {                                        // 7: a move and a text
            s.mover->translate(0, 3, 0);
            s.text->set(L"again");
        },
        [](ScriptedScene&) { CreateBox(-2, -2, -2, 2, 2, 2, Colour(1, 1, 1, 1))->translate(-30, 20, 0); },  // 8
        nothing,                                                      // 9: nothing changed
    });
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_TRUE(whole(frames[0]));
    for (int k : {1, 2, 3, 8}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(limited(frames[k]));
        EXPECT_GT(area(*frames[k]->area), 0);
        EXPECT_LE(area(*frames[k]->area) * 2, area(screen));
        EXPECT_LT(frames[k]->copies, frames[0]->copies) << "only what may reach the area is drawn";
    }
    // The mover stands left of the middle, the deleted box right of it.
    EXPECT_LE(frames[1]->area->right, 400);
    EXPECT_GE(frames[3]->area->left, 400);
    for (int k : {4, 5, 6, 7}) EXPECT_TRUE(whole(frames[k])) << k;
    EXPECT_FALSE(frames[9]) << "a still scene is not drawn again";
}

TEST_F(PartialFrames, AProgramThatAsksForWholePicturesGetsThemAfterMovesToo) {
    const auto frames = run({
        [](ScriptedScene&) {},
        [](ScriptedScene& s) { s.mover->translate(6, 0, 0); },
        [](ScriptedScene& s) { s.doomed->Delete(); },
    }, true);
    ASSERT_EQ(frames.size(), 3u);
    for (const auto& f : frames) EXPECT_TRUE(whole(f));
}

}  // namespace
