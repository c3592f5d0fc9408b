#pragma once
// The HUD's tests on the headless graphics device: a display of a chosen size beside it, and the
// headless text raster.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/services/image/GraphicsImage.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
#include "render/DisplayAddress.h"
#include "render/iDisplay.h"
#include "support/HeadlessDevice.h"

namespace hudtest {

using testsupport::HeadlessDevice;

class SizedDisplay final : public iDisplay {
public:
    SizedDisplay(int w, int h) : w(w), h(h) {}
    bool interrogate(WindowHandle) override { return true; }
    void configure() override {}
    bool setup(WindowHandle) override { return true; }
    bool restore() override { return true; }
    void beginDrawFrame() override {}
    void alphaBlend(bool) override {}
    void beginDrawHUD() override {}
    void endDrawFrame() override {}
    int width() const override { return w; }
    int height() const override { return h; }
    void resize() override {}
    void suspend() override {}
    void release() override {}
    void Delete() override {}
    int w, h;
};

// The headless device with its sprite batch open, published with a display of 800 x 600 and the
// headless text raster, as the display would publish them.
class HeadlessDisplay {
public:
    HeadlessDisplay() {
        setDisplayAddress(&display);
        platform::useTextRaster(&raster);
    }
    ~HeadlessDisplay() {
        platform::useTextRaster(nullptr);
        setDisplayAddress(nullptr);
    }
    bool ready() const { return device.ready(); }

    static platform::NullGraphicsState& graphics() { return HeadlessDevice::state(); }
    static const std::vector<platform::NullSprite>& drawn() { return HeadlessDevice::sprites(); }
    // Top-left corners of the sprites drawn, in order.
    static std::vector<std::pair<int, int>> corners() {
        std::vector<std::pair<int, int>> result;
        for (const auto& s : drawn())
            result.emplace_back(static_cast<int>(s.position.x), static_cast<int>(s.position.y));
        return result;
    }
    // A plain picture where the program looks for it (relative to the working directory).
    static bool writePicture(const char* path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        platform::RgbaImage image;
        image.width = image.height = 8;
        for (int i = 0; i < 64; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        return saveImageFile(path, image);
    }

    HeadlessDevice device{HeadlessDevice::Sprites::open};
    SizedDisplay display{800, 600};
    platform::NullTextRaster raster;
};

}  // namespace hudtest
