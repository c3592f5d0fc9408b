#pragma once
// The device side of a texture: the image loaded on first use, bound to a stage or drawn as a sprite.
class iTexture;

class iDeviceTexture {
public:
    virtual iDeviceTexture* clone() const = 0;
    virtual void setup(iTexture* t, int width, int height, unsigned colourKey) = 0;
    virtual void attach(iTexture* t, int stage, unsigned filter) = 0;
    virtual void detach(int stage) = 0;
    virtual void render(iTexture* t, float x, float y, float w, float h, unsigned char alpha) = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
    virtual ~iDeviceTexture() = default;
};

iDeviceTexture* CreateDeviceTexture();
