// Textures on the headless device: path, scene registration, lazy loading with size and colour key,
// filter bits, sprite drawing, suspend and reload.
#include <filesystem>
#include <fstream>
#include <limits>

#include "RenderTesting.h"
#include "platform/services/image/GraphicsImage.h"
#include "render/DeviceTexture.h"
#include "render/Published.h"
#include "render/Texture.h"
#include "scene/SceneAddress.h"
#include "scene/iScene.h"
#include "support/ImageFiles.h"

namespace rendertest {
namespace {

using platform::SamplerState;

// A scene coordinator that keeps the textures registered with it.
class TextureScene final : public iScene {
public:
    std::vector<iTexture*> textures;
    // Set to true, this makes add refuse, which leads texture creation down its "Couldn't add"
    // path.
    bool full = false;
    bool add(iTexture* t) override {
        if (full) return false;
        textures.push_back(t);
        return true;
    }
    bool add(iObject*) override { return true; }
    void render(bool) override {}
    void suspend() override {}
    void release() override {}
    // std::erase drops each matching entry and returns how many went, so removing a texture that
    // was not registered gives false.
    bool remove(iTexture* t) override { return std::erase(textures, t) > 0; }
    bool remove(iObject*) override { return true; }
    void Delete() override {}
};

class TextureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        setSceneAddress(&scene);
        std::filesystem::create_directories("resources/textures");
        // 4 x 2: black on the left half, white on the right.
        platform::RgbaImage image{4, 2, {}};
        // Pixels are appended row by row, four bytes each, so pixel (x, y) starts at byte (y * 4 +
        // x) * 4. ColourKeyMakesBlackTransparent reads the reloaded image by the same rule.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t v = x < 2 ? 0 : 255;
                image.pixels.insert(image.pixels.end(), {v, v, v, 255});
            }
        ASSERT_TRUE(platform::saveImageFile("resources/textures/halves.bmp", image));
        setUpDisplay();
        // Display set-up makes device calls of its own. Clearing the records last lets the tests
        // count loads and calls from zero.
        gfx.clearRecords();
    }
    void TearDown() override {
        // The address is global while the scene belongs to the fixture, so it is cleared before
        // the scene is destroyed.
        setSceneAddress(nullptr);
        RenderTest::TearDown();
    }
    // The device-side image of t, null before the first load and after a release. Neither cast is
    // checked at run time, so t must really be a Texture whose device() is a DeviceTexture.
    static const platform::GpuTexture* loaded(iTexture* t) {
        return static_cast<DeviceTexture*>(static_cast<Texture*>(t)->device())->loaded();
    }

    TextureScene scene;
};

TEST_F(TextureTest, PathAndRegistration) {
    iTexture* t = CreateTexture(L"hudBackground.bmp");
    EXPECT_EQ(std::wstring(t->file()), L"resources\\textures\\hudBackground.bmp");
    ASSERT_EQ(scene.textures, std::vector<iTexture*>{t});
    iTexture* copy = Clone(t);
    EXPECT_EQ(std::wstring(copy->file()), L"resources\\textures\\hudBackground.bmp");
    // This compares addresses, not text: the clone needs its own copy of the path, as either
    // texture may be deleted first.
    EXPECT_NE(copy->file(), t->file());
    EXPECT_EQ(scene.textures.size(), 2u);
    t->Delete();
    copy->Delete();
    EXPECT_TRUE(scene.textures.empty());
    EXPECT_TRUE(errors().empty());
}

// Registration failures are only reported: both calls still return a texture that can be deleted.
// In order, a is refused by the full scene (01), b finds no scene (00), and both deletions then
// find none (90 twice).
TEST_F(TextureTest, MissingOrFullSceneIsReported) {
    scene.full = true;
    iTexture* a = CreateTexture(L"halves.bmp");
    setSceneAddress(nullptr);
    iTexture* b = CreateTexture(L"halves.bmp");
    a->Delete();
    b->Delete();
    EXPECT_EQ(errors(), (std::vector<std::string>{"Texture 01: Couldn't add the texture to the Scene Coordinator",
                                                  "Texture 00: Couldn't access the Scene Coordinator",
                                                  "Texture 90:: Couldn't access the Scene Coordinator",
                                                  "Texture 90:: Couldn't access the Scene Coordinator"}));
}

TEST_F(TextureTest, FilterBitsSetTheLowestOfEachGroup) {
    struct Case {
        unsigned filter;
        int min, mag;  // -1: left alone
    };
    // Bits 1, 2 and 4 choose the min filter and 8, 16 and 32 the mag filter, as point, linear and
    // anisotropic. So 18 = 2 + 16 gives linear for both, 7 = 1 + 2 + 4 takes the lowest bit and
    // gives point for min with no mag bit set, and 8 + 16 gives point for mag.
    const Case cases[] = {{18, platform::filterLinear, platform::filterLinear},
                          {7, platform::filterPoint, -1},
                          {0, -1, -1},
                          {4 | 32, platform::filterAnisotropic, platform::filterAnisotropic},
                          {8 | 16, -1, platform::filterPoint}};
    iTexture* t = CreateTexture(L"halves.bmp");
    for (const Case& c : cases) {
        // Without this, a state set by an earlier case would still be found and would hide that
        // the current one left it alone.
        gfx.samplerStates.clear();
        t->attach(0, c.filter);
        auto value = [&](SamplerState s) {
            auto it = gfx.samplerStates.find({0, s});
            return it == gfx.samplerStates.end() ? -1 : static_cast<int>(it->second);
        };
        EXPECT_EQ(value(SamplerState::minFilter), c.min) << c.filter;
        EXPECT_EQ(value(SamplerState::magFilter), c.mag) << c.filter;
        // The texture is bound whatever the filter, even for 0, which sets no sampler state.
        EXPECT_EQ(gfx.textures[0], loaded(t));
    }
    t->detach(0);
    EXPECT_EQ(gfx.textures[0], nullptr);
    EXPECT_EQ(gfx.textureLoads.size(), 1u);  // loaded once, at the first attach, at the file's size
    // Attach asks for width 0, the file's own size, and key 0, no transparency. A first render
    // asks for both, as FirstRenderFixesThePixelSizeAndKeysOutBlack shows.
    EXPECT_EQ(gfx.textureLoads[0].width, 0);
    EXPECT_EQ(gfx.textureLoads[0].colourKey, 0u);
    EXPECT_EQ(gfx.textureLoads[0].path, "resources\\textures\\halves.bmp");
    EXPECT_EQ(loaded(t)->width(), 4);
    t->Delete();
}

TEST_F(TextureTest, DetachOfAnUnloadedTextureDoesNothing) {
    iTexture* t = CreateTexture(L"halves.bmp");
    t->detach(0);
    // The records were cleared in SetUp, so this also shows that creating a texture makes no
    // device call: loading waits for the first use.
    EXPECT_TRUE(gfx.calls.empty());
    t->Delete();
}

TEST_F(TextureTest, FirstRenderFixesThePixelSizeAndKeysOutBlack) {
    iTexture* t = CreateTexture(L"halves.bmp");
    gfx.clearRecords();
    display->beginDrawHUD();
    // The fractions are of an 800 x 600 client area: the position is 0.5 * 800 = 400 by 0.5 * 600
    // = 300, the size 0.25 * 800 = 200 by 0.25 * 600 = 150. The last argument, 32 or 0x20, becomes
    // the alpha byte of a white tint.
    t->render(0.5f, 0.5f, 0.25f, 0.25f, 32);
    ASSERT_EQ(gfx.textureLoads.size(), 1u);
    EXPECT_EQ(gfx.textureLoads[0].width, 200);
    EXPECT_EQ(gfx.textureLoads[0].height, 150);
    EXPECT_EQ(gfx.textureLoads[0].colourKey, 0xFF000000u);
    ASSERT_EQ(gfx.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(gfx.sprites[0].position.x, 400);
    EXPECT_FLOAT_EQ(gfx.sprites[0].position.y, 300);
    EXPECT_TRUE(gfx.sprites[0].whole);
    EXPECT_EQ(gfx.sprites[0].tint, 0x20FFFFFFu);

    const platform::GpuTexture* image = loaded(t);
    ASSERT_EQ(image->width(), 200);
    ASSERT_EQ(image->height(), 150);

    // Other fractions later move the image but keep its size until a suspend.
    t->render(0.1f, 0.2f, 0.9f, 0.9f, 255);
    // The 0.9 fractions ask for 720 x 540, but an image is already loaded, so only the position
    // changes: 0.1 * 800 = 80 and 0.2 * 600 = 120.
    EXPECT_EQ(gfx.textureLoads.size(), 1u);
    EXPECT_FLOAT_EQ(gfx.sprites[1].position.x, 80);
    EXPECT_FLOAT_EQ(gfx.sprites[1].position.y, 120);
    EXPECT_EQ(gfx.sprites[1].tint, 0xFFFFFFFFu);
    // Suspending frees the device image and with it the fixed size, so the next render loads again
    // at the fractions it is given.
    t->suspend();
    EXPECT_EQ(gfx.texturesAlive, 0);
    t->render(0.1f, 0.2f, 0.9f, 0.9f, 255);
    // at() throws if the reload did not happen, where [] would read past the end.
    EXPECT_EQ(gfx.textureLoads.at(1).width, 720);
    EXPECT_EQ(gfx.textureLoads.at(1).height, 540);
    display->endDrawFrame();
    t->Delete();
}

TEST_F(TextureTest, ColourKeyMakesBlackTransparent) {
    platform::RgbaImage image;
    // The file was saved under a path with forward slashes, so the loader has to accept
    // backslashes as separators too.
    ASSERT_TRUE(platform::loadImageFile("resources\\textures\\halves.bmp", 0, 0, 0xFF000000u, 0, image));
    ASSERT_EQ(image.width, 4);
    // Byte 3 is the alpha of the first pixel. The fourth pixel of the row starts at 4 * 3 = 12, so
    // its alpha is byte 15.
    EXPECT_EQ(image.pixels[3], 0);        // left: keyed out
    EXPECT_EQ(image.pixels[4 * 3 + 3], 255);  // right: opaque white
    EXPECT_EQ(image.pixels[4 * 3], 255);
    ASSERT_TRUE(platform::loadImageFile("resources\\textures\\halves.bmp", 8, 4, 0, 0, image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.pixels[3], 255);  // no key: black stays opaque
    EXPECT_FALSE(platform::loadImageFile("resources\\textures\\none.bmp", 0, 0, 0, 0, image));
}

// Tried again at every use, reported once per device set-up (suspend or release starts a new one).
TEST_F(TextureTest, UnreadableFileIsTriedAtEveryUseAndReportedOncePerSetUp) {
    const std::string message = "DeviceTexture::11 Failed to load texture from file";
    const std::string file = "  file: resources/textures/missing.png";
    iTexture* t = CreateTexture(L"missing.png");
    display->beginDrawHUD();
    for (int frame = 0; frame < 50; ++frame) {
        t->render(0, 0, 1, 1, 255);
        t->attach(0, 18);
    }
    EXPECT_EQ(gfx.textureLoads.size(), 100u);
    EXPECT_EQ(errors(), (std::vector<std::string>{message, file}));
    EXPECT_TRUE(gfx.sprites.empty());
    EXPECT_EQ(gfx.count(Op::setTexture), 0);
    t->suspend();
    t->render(0, 0, 1, 1, 255);
    t->release();
    t->render(0, 0, 1, 1, 255);
    t->render(0, 0, 1, 1, 255);
    EXPECT_EQ(errors(), (std::vector<std::string>{message, file, message, file, message, file}));
    display->endDrawFrame();
    t->Delete();
}

// A header claiming more than 8192 pixels a side (a few bytes can claim gigabytes of pixels) is not
// decoded, and the report says so, naming the file, as the sky or as the panel's bitmap alike.
TEST_F(TextureTest, AnImageTooLargeToDecodeIsReportedForItsSize) {
    const std::vector<std::uint8_t> bomb = testsupport::bmpFile(16384, 16384, 1, 4096);
    std::ofstream("resources/textures/bomb.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bomb.data()), static_cast<std::streamsize>(bomb.size()));
    iTexture* sky = CreateTexture(L"bomb.bmp");
    iTexture* panel = CreateTexture(L"bomb.bmp");
    display->beginDrawHUD();
    sky->attach(0, 18);
    panel->render(0, 0, 1, 1, 255);
    EXPECT_EQ(loaded(sky), nullptr);
    const std::string message = "DeviceTexture::12 Image too large to load: more than 8192 x 8192 pixels";
    const std::string file = "  file: resources/textures/bomb.bmp";
    EXPECT_EQ(errors(), (std::vector<std::string>{message, file, message, file}));
    display->endDrawFrame();
    sky->Delete();
    panel->Delete();
}

// Fractions whose pixel sizes lie beyond int ask for the largest size (cut to the device's), and NaN for
// the file's own: defined values, never a conversion out of range.
TEST_F(TextureTest, FractionsBeyondIntGiveDefinedSizes) {
    iTexture* t = CreateTexture(L"halves.bmp");
    display->beginDrawHUD();
    t->render(0, 0, 1e30f, std::numeric_limits<float>::quiet_NaN(), 255);
    ASSERT_EQ(gfx.textureLoads.size(), 1u);
    EXPECT_EQ(gfx.textureLoads[0].width, std::numeric_limits<int>::max());
    EXPECT_EQ(gfx.textureLoads[0].height, 0);
    t->suspend();
    t->render(0, 0, -1e30f, 0.5f, 255);
    EXPECT_EQ(gfx.textureLoads.at(1).width, std::numeric_limits<int>::min());
    // Only the negative width fails. Had the oversized first load failed as well, there would be
    // two reports, since the suspend between them starts a new set-up.
    EXPECT_EQ(errors(), (std::vector<std::string>{"DeviceTexture::11 Failed to load texture from file",
                                                  "  file: resources/textures/halves.bmp"}));
    display->endDrawFrame();
    t->Delete();
}

TEST_F(TextureTest, WithoutSpriteBatchNothingIsDrawnButTheImageLoads) {
    display->release();
    gfx.fail(Op::createSpriteBatch, 1);
    display->configure();
    ASSERT_TRUE(display->setup(nullptr));
    iTexture* t = CreateTexture(L"halves.bmp");
    t->render(0, 0, 1, 1, 255);
    EXPECT_TRUE(gfx.sprites.empty());
    EXPECT_NE(loaded(t), nullptr);
    EXPECT_EQ(errors(), std::vector<std::string>{"Display::14 Failed to create the font manager"});
    t->Delete();
}

TEST_F(TextureTest, CloneStartsUnloaded) {
    iTexture* t = CreateTexture(L"halves.bmp");
    t->attach(0, 18);
    // The clone takes over the file name but not the device image, so releasing the original
    // cannot affect it and its first attach makes the second load.
    iTexture* copy = t->clone();
    EXPECT_EQ(loaded(copy), nullptr);
    t->release();
    EXPECT_EQ(loaded(t), nullptr);
    copy->attach(0, 18);
    EXPECT_EQ(gfx.textureLoads.size(), 2u);
    t->Delete();
    copy->Delete();
    // Deleting the copy while its image is still loaded must free that image as well.
    EXPECT_EQ(gfx.texturesAlive, 0);
}

}  // namespace
}  // namespace rendertest
