#include "render/DeviceTexture.h"

#include "core/Error.h"
#include "core/FileReport.h"
#include "core/Utf8.h"
#include "platform/services/image/GraphicsImage.h"
#include "render/DisplayAddress.h"
#include "render/DrawBatch.h"
#include "render/Published.h"
#include "render/Truncate.h"
#include "render/iDisplay.h"
#include "render/iTexture.h"

namespace {
// The sampler value of the lowest set bit of a group (point, linear, anisotropic), or none.
bool filterOf(unsigned bits, std::uint32_t& value) {
    const std::uint32_t values[] = {platform::filterPoint, platform::filterLinear, platform::filterAnisotropic};
    for (int i = 0; i < 3; ++i)
        if (bits & (1u << i)) {
            value = values[i];
            return true;
        }
    return false;
}
}  // namespace

void DeviceTexture::setup(iTexture* t, int width, int height, unsigned colourKey) {
    const wchar_t* file = t ? t->file() : nullptr;
    if (!file) return;
    platform::GraphicsDevice* device = DisplayDevice();
    const std::string path = toUtf8(file);
    if (device) texture = device->createTextureFromFile(path.c_str(), width, height, colourKey);
    // Tried again at every draw, reported once until the device is set up anew.
    if (!texture && !reported) {
        if (platform::imageFileTooLarge(path.c_str()))
            error(L"DeviceTexture::12 Image too large to load: more than 8192 x 8192 pixels");
        else
            error(L"DeviceTexture::11 Failed to load texture from file");
        reportFile(file);
    }
    reported = !texture;
}

void DeviceTexture::attach(iTexture* t, int stage, unsigned filter) {
    flushShapes();  // draws gathered before keep the texture they were given
    if (!texture) setup(t, 0, 0, 0);
    platform::GraphicsDevice* device = DisplayDevice();
    if (!texture || !device) return;
    device->setTexture(stage, texture.get());
    std::uint32_t value;
    if (filterOf(filter & 7u, value)) device->setSamplerState(stage, platform::SamplerState::minFilter, value);
    if (filterOf((filter >> 3) & 7u, value)) device->setSamplerState(stage, platform::SamplerState::magFilter, value);
}

void DeviceTexture::detach(int stage) {
    flushShapes();
    platform::GraphicsDevice* device = DisplayDevice();
    if (texture && device) device->setTexture(stage, nullptr);
}

void DeviceTexture::render(iTexture* t, float x, float y, float w, float h, unsigned char alpha) {
    iDisplay* display = DisplayAddress();
    int W = display ? display->width() : 0, H = display ? display->height() : 0;
    // The pixel size is fixed by the first load; later fractions only move the image.
    if (!texture) setup(t, truncateToInt(W * w), truncateToInt(H * h), platform::colourWord(255, 0, 0, 0));
    platform::SpriteBatch* sprites = DisplaySprites();
    if (!sprites || !texture) return;
    sprites->draw(texture.get(), nullptr, {W * x, H * y, 0}, platform::colourWord(alpha, 255, 255, 255));
}

iDeviceTexture* CreateDeviceTexture() { return new DeviceTexture; }
