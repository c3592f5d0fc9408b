#pragma once
#include <memory>

#include "platform/Graphics.h"
#include "render/iDeviceTexture.h"

// Filter bits: minification point 1, linear 2, anisotropic 4; magnification point 8, linear 16,
// anisotropic 32. Within each group the lowest set bit wins; a group without one is left alone.
enum TextureFilterBits : unsigned {
    MIN_POINT = 1, MIN_LINEAR = 2, MIN_ANISOTROPIC = 4, MAG_POINT = 8, MAG_LINEAR = 16, MAG_ANISOTROPIC = 32
};

class DeviceTexture : public iDeviceTexture {
public:
    DeviceTexture() = default;
    iDeviceTexture* clone() const override { return new DeviceTexture; }
    void setup(iTexture* t, int width, int height, unsigned colourKey) override;
    void attach(iTexture* t, int stage, unsigned filter) override;
    void detach(int stage) override;
    void render(iTexture* t, float x, float y, float w, float h, unsigned char alpha) override;
    void suspend() override {
        texture.reset();
        reported = false;
    }
    void release() override { suspend(); }
    void Delete() override { delete this; }

    // Tests and tools: the loaded image, or null.
    const platform::GpuTexture* loaded() const { return texture.get(); }

private:
    std::unique_ptr<platform::GpuTexture> texture;
    // A failed load has been reported since the last suspend or release.
    bool reported = false;
};
