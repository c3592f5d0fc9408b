// The HUD with real texts and its real background on the headless device: what reaches the sprite
// batch, in which order, and at which size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessDisplay.h"
#include "HudTesting.h"
#include "scene/iScene.h"

using namespace hudtest;
using testing::ElementsAre;

namespace {

class HudOnDevice : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless.ready());
        std::filesystem::create_directories("resources/textures");
        ASSERT_TRUE(HeadlessDisplay::writePicture("resources\\textures\\hudBackground.bmp", 90, 110, 130));
        scene = CreateScene(actions.get());  // owns the background texture
        hud = CreateHUD(actions.get());
    }
    void TearDown() override {
        hud->Delete();
        scene->Delete();
    }

    ScratchDirectory scratch;
    HeadlessDisplay headless;  // 800 x 600
    Actions actions;
    iScene* scene = nullptr;
    iHUD* hud = nullptr;
};

TEST_F(HudOnDevice, DrawsItsTranslucentBackgroundThenEachTextsGlyphs) {
    // the HUD rectangle is (576, 6) to (792, 264)
    CreateText(0.1f, 0.1f, 0.9f, 0.3f, 0, L"AB");
    CreateText(0.1f, 0.5f, 0.9f, 0.7f, 2, L"C");
    hud->initialize(0);
    hud->render();

    const auto& loads = HeadlessDisplay::graphics().textureLoads;
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, "resources\\textures\\hudBackground.bmp");
    EXPECT_EQ(loads[0].width, 216);   // 800 x 0.27
    EXPECT_EQ(loads[0].height, 258);  // 600 x 0.43
    EXPECT_EQ(loads[0].colourKey, 0xFF000000u) << "black is see-through";

    const auto& drawn = HeadlessDisplay::drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(drawn[0].whole);
    EXPECT_EQ(drawn[0].tint, 0xA0FFFFFFu) << "alpha 160 of 255";
    // text 1 from int(800 x (0.72 + 0.027)) = 597, int(600 x (0.01 + 0.043)) = 31, left-aligned;
    // text 2 right-aligned against int(800 x (0.72 + 0.243)) = 770, top int(600 x 0.225) = 135;
    // the blocks stand one pixel right of the pen and 2 below the top of the line
    EXPECT_THAT(HeadlessDisplay::corners(),
                ElementsAre(std::pair{576, 6}, std::pair{598, 33}, std::pair{605, 33}, std::pair{764, 137}));
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].tint, 0xFFFFFFFFu);
    EXPECT_TRUE(ScratchDirectory::errors().empty());

    // hidden, nothing at all is drawn
    HeadlessDisplay::graphics().sprites.clear();
    actions.hold(ACTION_TOGGLE_HUD);
    hud->update(600);
    hud->render();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(HudOnDevice, ReleasedTextsAreMadeAgainAtTheNextRender) {
    CreateText(0.1f, 0.1f, 0.9f, 0.3f, 0, L"AB");
    hud->render();
    EXPECT_EQ(HeadlessDisplay::graphics().texturesAlive, 1);
    hud->suspend();
    EXPECT_EQ(HeadlessDisplay::graphics().texturesAlive, 0);
    hud->restore(0);
    EXPECT_EQ(HeadlessDisplay::graphics().texturesAlive, 1);
    hud->release();
    EXPECT_EQ(HeadlessDisplay::graphics().texturesAlive, 0);

    HeadlessDisplay::graphics().sprites.clear();
    hud->reset(0);
    hud->render();
    EXPECT_EQ(HeadlessDisplay::drawn().size(), 2u);
    EXPECT_EQ(headless.raster.requests.size(), 2u);
}

}  // namespace
