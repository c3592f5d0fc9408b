#pragma once

class iTexture {
public:
    virtual iTexture* clone() const = 0;
    virtual void attach(int stage, unsigned filter) = 0;
    virtual void detach(int stage) = 0;
    // x, y, w, h are fractions of the display.
    virtual void render(float x, float y, float w, float h, unsigned char alpha) = 0;
    virtual const wchar_t* file() const = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
    virtual ~iTexture() = default;
};

// An image in resources\textures.
iTexture* CreateTexture(const wchar_t* file);
iTexture* Clone(const iTexture* texture);
