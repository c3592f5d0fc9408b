#pragma once
// An image file in resources\textures, registered with the scene coordinator.
#include "render/iTexture.h"

class iDeviceTexture;

class Texture : public iTexture {
public:
    explicit Texture(const wchar_t* file);
    // An image at a system path of its own (a model's texture beside its model), not in the textures
    // folder.
    struct AtPath {};
    Texture(AtPath, const wchar_t* path);
    Texture(const Texture& source);
    Texture& operator=(const Texture& source);
    iTexture* clone() const override { return new Texture(*this); }
    void attach(int stage, unsigned filter) override;
    void detach(int stage) override;
    void render(float x, float y, float w, float h, unsigned char alpha) override;
    const wchar_t* file() const override { return path; }
    void suspend() override;
    void release() override;
    void Delete() override { delete this; }
    ~Texture() override;

    // The texture keeps ownership; assigning to it or destroying it ends this pointer's validity.
    iDeviceTexture* device() const { return deviceTexture; }

private:
    void registerWithScene();

    wchar_t* path = nullptr;
    iDeviceTexture* deviceTexture = nullptr;
};
