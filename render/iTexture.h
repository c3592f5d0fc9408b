#pragma once
/// @file
/// An image from the resources' textures folder, used on objects or drawn on the heads-up display.
#pragma GCC visibility push(default)

/// A texture: an image file loaded on its first use. The design creates textures with
/// CreateTexture(); each registers with the scene, which deletes it when the scene goes. Objects
/// bind it while they draw; the heads-up display draws its background with render().
class iTexture {
public:
    /// A copy naming the same file, registered with the scene.
    virtual iTexture* clone() const = 0;
    /// Binds the image to texture stage `stage` with `filter` (bits 0-2 minification, 3-5
    /// magnification: 1 point, 2 linear, 4 anisotropic; 0 in a group keeps the present filter).
    virtual void attach(int stage, unsigned filter) = 0;
    /// Unbinds texture stage `stage`.
    virtual void detach(int stage) = 0;
    /// Draws the image as a 2D sprite at (x, y) with alpha `alpha` (0 transparent, 255 opaque).
    /// x, y, w, h are fractions of the display.
    virtual void render(float x, float y, float w, float h, unsigned char alpha) = 0;
    /// The image's path: `resources\textures\` followed by the file name it was created with.
    virtual const wchar_t* file() const = 0;
    /// Gives up the device image (application lost the focus); loaded again on the next use.
    virtual void suspend() = 0;
    /// Gives up the device image before a reconfiguration; loaded again on the next use.
    virtual void release() = 0;
    /// Removes the texture from the scene and destroys it.
    virtual void Delete() = 0;
    /// Destroys the texture.
    virtual ~iTexture() = default;
};

/// An image in `resources\textures` (found as described in the guide); registers with the scene.
iTexture* CreateTexture(const wchar_t* file);
/// A copy of `texture` (null for null).
iTexture* Clone(const iTexture* texture);

#pragma GCC visibility pop
