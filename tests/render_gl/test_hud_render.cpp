// The HUD on the real GL backend offscreen: text drawn with the FreeType face lands inside its
// rectangle only, and the background picture lies translucent over the cleared frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/iContext.h"
#include "hud/Font.h"
#include "hud/HudTesting.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "platform/services/image/GraphicsImage.h"
#include "platform/TextRaster.h"
#include "platform/gl/GlGraphics.h"
#include "platform/text/FreeTypeRaster.h"
#include "render/Display.h"
#include "render/Published.h"
#include "render_gl/GlDriver.h"
#include "scene/iScene.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

constexpr Rgb clearGrey{200, 200, 200};

class HudRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    void SetUp() override {
        raster = platform::createFreeTypeRaster();
        ASSERT_NE(raster, nullptr);
        platform::useTextRaster(raster.get());
        platform::useGlGraphics();
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        context->setFloat(NEAR_CLIP, 1);
        context->setFloat(FAR_CLIP, 100);
        context->setFloat(FIELD_OF_VIEW, 1.0f);
        context->setVector(CAMERA_HEADING, {0, 0, 1});
        context->setVector(CAMERA_UP, {0, 1, 0});
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        ASSERT_TRUE(display->setup(nullptr)) << "no GL context on the offscreen driver";
        scene = CreateScene(context);
        hud = CreateHUD(context);
    }
    void TearDown() override {
        if (hud) hud->Delete();
        if (scene) scene->Delete();
        if (display) display->Delete();
        if (context) context->Delete();
        platform::useGraphics(nullptr);
        platform::useTextRaster(nullptr);
    }

    // One frame as the engine draws it, with nothing in the scene, then the back buffer read back.
    void frame() {
        display->beginDrawFrame();
        display->beginDrawHUD();
        hud->render();
        display->endDrawFrame();
        image = {};
        ASSERT_TRUE(platform::readBackBuffer(DisplayDevice(), image));
        ASSERT_EQ(image.width, 800);
        ASSERT_EQ(image.height, 600);
    }
    Rgb at(int x, int y) const {
        const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool inside(const platform::PixelRect& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }

    hudtest::ScratchDirectory scratch;
    std::unique_ptr<platform::TextRaster> raster;
    iContext* context = nullptr;
    Display* display = nullptr;
    iScene* scene = nullptr;
    iHUD* hud = nullptr;
    platform::RgbaImage image;
};

TEST_F(HudRenderTest, TextIsWhiteInsideItsRectangleAndNothingChangesOutside) {
    // Two texts made to overflow their rectangles: one on the right and below (three lines in a
    // rectangle one line high), one centred and wider than its rectangle.
    iText* overflowing = CreateText(0.05f, 0.05f, 0.6f, 0.12f, 2 | 32,
                                    L"Player 1 (7, 7) 1234 ms\nsecond line\nthird line");
    iText* centred = CreateText(0.3f, 0.5f, 0.5f, 0.6f, 4 | 8, L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const platform::PixelRect a = textRectangle(*overflowing, 800, 600);
    const platform::PixelRect b = textRectangle(*centred, 800, 600);
    frame();

    int whiteA = 0, whiteB = 0, stray = 0, tinted = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Rgb c = at(x, y);
            const bool white = c.r >= 250 && c.g >= 250 && c.b >= 250;
            if (inside(a, x, y))
                whiteA += white;
            else if (inside(b, x, y))
                whiteB += white;
            else if (!(c == clearGrey))
                ++stray;
            // text is white over grey: any shade between the two, never a tint
            tinted += !(c.r == c.g && c.g == c.b && c.r >= 200);
        }
    }
    EXPECT_EQ(stray, 0) << "pixels changed outside the text rectangles";
    EXPECT_EQ(tinted, 0);
    EXPECT_GT(whiteA, 60);
    EXPECT_GT(whiteB, 60);
    // the centred text fills its rectangle to both edges
    bool leftEdge = false, rightEdge = false;
    for (int y = b.top; y < b.bottom; ++y) {
        leftEdge = leftEdge || !(at(b.left, y) == clearGrey) || !(at(b.left + 1, y) == clearGrey);
        rightEdge = rightEdge || !(at(b.right - 1, y) == clearGrey) || !(at(b.right - 2, y) == clearGrey);
    }
    EXPECT_TRUE(leftEdge && rightEdge);
}

TEST_F(HudRenderTest, BackgroundIsTranslucentOverTheClearColour) {
    // a blue picture with a black border (black is see-through)
    std::filesystem::create_directories("resources/textures");
    platform::RgbaImage picture;
    picture.width = picture.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool border = x < 2 || y < 2 || x >= 30 || y >= 30;
            picture.pixels.insert(picture.pixels.end(), {0, 0, static_cast<std::uint8_t>(border ? 0 : 255), 255});
        }
    ASSERT_TRUE(platform::saveImageFile("resources\\textures\\hudBackground.bmp", picture));

    hud->initialize(0);
    frame();
    // HUD rectangle (576, 6) to (792, 264), its border about 15 pixels wide; alpha 160 of 255 over grey 200
    const double a = 160.0 / 255.0;
    const Rgb expected{static_cast<int>(200 * (1 - a) + 0.5), static_cast<int>(200 * (1 - a) + 0.5),
                       static_cast<int>(200 * (1 - a) + 255 * a + 0.5)};
    for (auto [x, y] : {std::pair{684, 135}, std::pair{600, 40}, std::pair{760, 230}}) {
        const Rgb c = at(x, y);
        EXPECT_NEAR(c.r, expected.r, 3) << x << ", " << y;
        EXPECT_NEAR(c.g, expected.g, 3) << x << ", " << y;
        EXPECT_NEAR(c.b, expected.b, 3) << x << ", " << y;
    }
    EXPECT_EQ(at(577, 7), clearGrey) << "the black border is see-through";
    EXPECT_EQ(at(570, 135), clearGrey);
    EXPECT_EQ(at(684, 270), clearGrey);

    // switched off, the frame is clear again
    image = {};
    context->setPressed(KEYBOARD, context->boundKey(32), true);
    hud->update(1000);
    frame();
    EXPECT_EQ(at(684, 135), clearGrey);
}

}  // namespace
