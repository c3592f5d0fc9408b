// The framework's own model, read from its glTF 2 and its OBJ file, drawn by the real GL backend
// offscreen under a light: both files give the same picture, lit and textured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/iContext.h"
#include "platform/gl/GlGraphics.h"
#include "platform/services/image/GraphicsImage.h"
#include "render/Display.h"
#include "render/Lighting.h"
#include "render/Published.h"
#include "render/RenderTesting.h"
#include "render/iLight.h"
#include "render_gl/GlDriver.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "scene/SceneAddress.h"

namespace {

class ModelRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gltest::useOffscreenGl(); }

    void SetUp() override {
        std::filesystem::create_directories("resources");
        std::filesystem::copy(std::filesystem::path(VELMORA_SOURCE_DIR) / "resources/models", "resources/models",
                              std::filesystem::copy_options::recursive);
        platform::useGlGraphics();
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        context->setFloat(NEAR_CLIP, 1);
        context->setFloat(FAR_CLIP, 100);
        context->setFloat(FIELD_OF_VIEW, 3.14159265f / 3);
        context->setVector(CAMERA_POSITION, {3, 3, 4.5f});
        context->setVector(CAMERA_HEADING, normal(Vector(-3, -3, -4.5f)));
        context->setVector(CAMERA_UP, {0, 1, 0});
        context->setVector(AMBIENT_LIGHT, {0.2f, 0.2f, 0.2f});
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        ASSERT_TRUE(display->setup(nullptr)) << "no GL context on the offscreen driver";
        scene = CreateScene(context);
        lighting = new Lighting(context);
        iLight* sun = CreateDistantLight({1, 1, 1}, {0, 0, 0}, {0, 0, 0}, true);
        sun->rotatex(0.7f);
        sun->rotatey(2.6f);
    }
    void TearDown() override {
        if (scene) scene->Delete();
        if (lighting) lighting->Delete();
        if (display) display->Delete();
        context->Delete();
        platform::useGraphics(nullptr);
    }

    // The picture of the model in `file` alone, turned a little so that three sides show.
    platform::RgbaImage picture(const wchar_t* file) {
        auto* model = static_cast<Model*>(CreateModel(file));
        EXPECT_TRUE(model->loaded());
        model->rotatey(0.3f);
        lighting->update();
        display->beginDrawFrame();
        scene->render(true);
        scene->render(false);
        display->endDrawFrame();
        platform::RgbaImage image;
        EXPECT_TRUE(platform::readBackBuffer(DisplayDevice(), image));
        model->Delete();
        return image;
    }

    rendertest::ScratchDirectory scratch;
    iContext* context = nullptr;
    Display* display = nullptr;
    iScene* scene = nullptr;
    Lighting* lighting = nullptr;
};

TEST_F(ModelRenderTest, TheGltfAndTheObjOfOneModelDrawAlike) {
    const platform::RgbaImage gltf = picture(L"rover.gltf");
    const platform::RgbaImage obj = picture(L"rover.obj");
    if (const char* keep = std::getenv("VELMORA_KEEP_PICTURES")) {
        platform::saveImageFile((std::string(keep) + "/rover-gltf.png").c_str(), gltf);
        platform::saveImageFile((std::string(keep) + "/rover-obj.png").c_str(), obj);
    }
    ASSERT_EQ(gltf.pixels.size(), obj.pixels.size());
    ASSERT_FALSE(gltf.pixels.empty());
    int covered = 0, differing = 0, yellow = 0, red = 0;
    for (std::size_t i = 0; i < gltf.pixels.size(); i += 4) {
        const std::uint8_t* a = &gltf.pixels[i];
        const std::uint8_t* b = &obj.pixels[i];
        if (a[0] != 200 || a[1] != 200 || a[2] != 200) ++covered;  // not the grey background
        int most = 0;
        for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a[k] - b[k]));
        if (most > 2) ++differing;
        if (a[0] > 120 && a[1] > 100 && a[2] < 60) ++yellow;  // the texture's band
        if (a[0] > 100 && a[1] < 50 && a[2] < 40) ++red;      // the nose
    }
    // The rover fills a good part of the 800 x 600 picture, textured and with its red nose.
    EXPECT_GT(covered, 20000);
    EXPECT_GT(yellow, 500);
    EXPECT_GT(red, 500);
    // Edges may land a pixel apart (the two files' numbers round differently); nothing else may differ.
    EXPECT_LT(differing, covered / 200) << differing << " of " << covered << " pixels differ";
}

}  // namespace
