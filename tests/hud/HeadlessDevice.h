/*
 * Sets up the global graphics, display and text raster that drawing code looks up, and takes them
 * away again when the object goes out of scope. The constructor goes from system to device to
 * sprite batch, each made only if the one before exists, then publishes the results; ready() tells
 * whether the chain held. What is drawn ends up in the backend's shared state, which drawn() and
 * corners() read back.
 */
#pragma once
// A device of the headless graphics backend with its sprite batch open, published together with a
// display of a chosen size and the headless text raster, as the display would publish them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/support/GraphicsImage.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
#include "render/DisplayAddress.h"
#include "render/Published.h"
#include "render/iDisplay.h"

namespace hudtest {

// Only the size carries information. It can be assigned over in place, so a test changes the size
// while the published address stays valid.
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

class HeadlessDevice {
public:
    HeadlessDevice() {
        // The backend has to be chosen before createGraphicsSystem is called.
        platform::useNullGraphics();
        system = platform::createGraphicsSystem();
        if (system)
            device = system->createDevice(0, platform::DeviceKind::hardware, nullptr,
                                          platform::VertexProcessing::hardware, platform::PresentParameters{});
        if (device) sprites = device->createSpriteBatch();
        if (sprites) sprites->begin();
        publishDevice(device.get(), sprites.get());
        setDisplayAddress(&display);
        platform::useTextRaster(&raster);
    }
    ~HeadlessDevice() {
        // The globals are cleared here, before the members they point to are destroyed.
        platform::useTextRaster(nullptr);
        setDisplayAddress(nullptr);
        publishDevice(nullptr, nullptr);
    }
    // The batch is the last link of the chain, so having it means the system and the device exist
    // too.
    bool ready() const { return sprites != nullptr; }

    static platform::NullGraphicsState& graphics() { return platform::nullGraphics(); }
    static const std::vector<platform::NullSprite>& drawn() { return graphics().sprites; }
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
        // 8 x 8 pixels of four bytes each, fully opaque.
        for (int i = 0; i < 64; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        return saveImageFile(path, image);
    }

    // Members are destroyed in reverse order, so the batch goes before its device and the device
    // before its system.
    std::unique_ptr<platform::GraphicsSystem> system;
    std::unique_ptr<platform::GraphicsDevice> device;
    std::unique_ptr<platform::SpriteBatch> sprites;
    SizedDisplay display{800, 600};
    platform::NullTextRaster raster;
};

}  // namespace hudtest
