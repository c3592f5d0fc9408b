#pragma once
/// @file
/// The device side of a texture: the image loaded on first use, bound to a stage or drawn as a sprite.
#pragma GCC visibility push(default)
class iTexture;

/// The device image behind an iTexture; each texture creates and owns one. Not used by designs.
class iDeviceTexture {
public:
    /// A copy without a device image.
    virtual iDeviceTexture* clone() const = 0;
    /// Loads `t`'s file at `width` x `height` pixels (0 keeps the file's size), making pixels of
    /// `colourKey` (ARGB; 0 none) transparent; a failure is reported once until the device is set up
    /// anew.
    virtual void setup(iTexture* t, int width, int height, unsigned colourKey) = 0;
    /// Binds the image to stage `stage` with `filter` (as iTexture::attach), loading it first.
    virtual void attach(iTexture* t, int stage, unsigned filter) = 0;
    /// Unbinds stage `stage`.
    virtual void detach(int stage) = 0;
    /// Draws the image as a sprite; x, y, w, h are fractions of the display, the size fixed by the
    /// first load; `alpha` 0..255.
    virtual void render(iTexture* t, float x, float y, float w, float h, unsigned char alpha) = 0;
    /// Gives up the device image when the application loses the focus.
    virtual void suspend() = 0;
    /// Gives up the device image before a reconfiguration.
    virtual void release() = 0;
    /// Destroys the device texture.
    virtual void Delete() = 0;
    /// Destroys the device texture.
    virtual ~iDeviceTexture() = default;
};

/// A device texture with no image yet.
iDeviceTexture* CreateDeviceTexture();

#pragma GCC visibility pop
