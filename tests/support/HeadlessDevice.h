#pragma once
// A device of the headless graphics backend, published as the display publishes its own (with its
// sprite batch open when a test draws sprites), and the backend's record of what reached it. The
// backend is installed afresh for as long as this lives.
#include <memory>
#include <vector>

#include "platform/null/NullGraphics.h"
#include "render/Published.h"

namespace testsupport {

class HeadlessDevice {
public:
    enum class Sprites { none, open };

    explicit HeadlessDevice(Sprites sprites = Sprites::none) {
        platform::useNullGraphics();
        system = platform::createGraphicsSystem();
        if (system)
            device = system->createDevice(0, platform::DeviceKind::hardware, nullptr,
                                          platform::VertexProcessing::hardware, platform::PresentParameters{});
        if (device && sprites == Sprites::open) spriteBatch = device->createSpriteBatch();
        if (spriteBatch) spriteBatch->begin();
        wanted = sprites;
        publishDevice(device.get(), spriteBatch.get());
    }
    ~HeadlessDevice() {
        publishDevice(nullptr, nullptr);
        spriteBatch.reset();
        device.reset();
        system.reset();
        platform::useGraphics(nullptr);
    }
    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    // The device was made, and its sprite batch where one was asked for.
    bool ready() const { return device && (wanted == Sprites::none || spriteBatch); }

    static platform::NullGraphicsState& state() { return platform::nullGraphics(); }
    static const std::vector<platform::NullDraw>& draws() { return state().draws; }
    static const std::vector<platform::NullSprite>& sprites() { return state().sprites; }

    std::unique_ptr<platform::GraphicsSystem> system;
    std::unique_ptr<platform::GraphicsDevice> device;
    std::unique_ptr<platform::SpriteBatch> spriteBatch;

private:
    Sprites wanted = Sprites::none;
};

}  // namespace testsupport
