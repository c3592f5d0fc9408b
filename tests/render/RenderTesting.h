#pragma once
// Shared pieces of the headless render tests: a scratch working directory for error.log, the
// headless graphics backend with a context, a display set up on it, and a stand-in object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/iContext.h"
#include "platform/null/NullGraphics.h"
#include "render/Display.h"
#include "scene/iObject.h"
#include "support/ScratchDirectory.h"

namespace rendertest {

namespace fs = std::filesystem;
using platform::NullDraw;
// The headless device's operations, as tests fail and count them.
using Op = platform::GraphicsOperation;

using testsupport::ScratchDirectory;
inline std::vector<std::string> errors() { return ScratchDirectory::errors(); }

// A drawable with fixed colours per subset, a world transform and the subset being drawn.
class StubObject final : public iObject {
public:
    std::vector<Colour> colours{Colour(1, 0.5f, 0, 1)};
    int drawing = 0;

    iObject* clone() const override { return nullptr; }
    void attachText(iText*, Formatter) override {}
    void attachTextures(iTexture**, int, unsigned) override {}
    void attachTexture(iTexture*, unsigned) override {}
    void render(bool) override {}
    Colour reflectivity(int subset) const override {
        return subset >= 0 && subset < static_cast<int>(colours.size()) ? colours[subset] : Colour();
    }
    int subset() const override { return drawing; }
    iGraphic* graphic() const override { return nullptr; }
    void suspend() override {}
    void release() override {}
    void Delete() override {}
};

// Headless backend, a context with a camera and clip planes, and a scratch directory.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::useNullGraphics();
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        context->setFloat(NEAR_CLIP, 1);
        context->setFloat(FAR_CLIP, 1000);
        context->setFloat(FIELD_OF_VIEW, 3.14159265f / 3);
        context->setVector(CAMERA_HEADING, {0, 0, 1});
        context->setVector(CAMERA_UP, {0, 1, 0});
    }
    void TearDown() override {
        if (display) display->Delete();
        context->Delete();
        platform::useGraphics(nullptr);
    }
    // A display configured and set up in a window.
    Display* setUpDisplay() {
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        EXPECT_TRUE(display->setup(nullptr));
        return display;
    }

    ScratchDirectory scratch;
    platform::NullGraphicsState& gfx = platform::nullGraphics();
    iContext* context = nullptr;
    Display* display = nullptr;
};

}  // namespace rendertest
