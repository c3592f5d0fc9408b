#pragma once
// A type face at one size on the graphics device: draws wide text into the sprite batch, each
// glyph a sprite from the font's own atlas, clipped to a pixel rectangle.
#include <memory>

#include "hud/GlyphAtlas.h"
#include "platform/Graphics.h"
#include "platform/TextRaster.h"

class DeviceFont {
public:
    // Null when there is no device or the raster cannot give the face. Requests of the same face on
    // the same device share one font while any holds it: one atlas and one texture, so that the
    // sprites of all the texts set in it go to the card together.
    static std::shared_ptr<DeviceFont> create(platform::GraphicsDevice* device, platform::TextRaster* raster,
                                              const platform::FaceRequest& request);

    // Places the text in the rectangle by the format flags (TextLayout.h) and draws what falls inside
    // it, tinted with the colour. count < 0 takes the whole zero-terminated text.
    void drawText(platform::SpriteBatch& sprites, const wchar_t* text, int count, const platform::PixelRect& rect,
                  unsigned format, platform::ColourWord colour);
    // The device is lost: the texture goes; the glyphs stay in memory.
    void onLostDevice();
    // The device is back: the texture is made again; false when it cannot be.
    bool onResetDevice();

private:
    DeviceFont(platform::GraphicsDevice* device, std::unique_ptr<platform::TextFace> face);
    bool cacheAll(const wchar_t* text, size_t length);

    platform::GraphicsDevice* device;
    std::unique_ptr<platform::TextFace> face;
    platform::FaceMetrics metrics;
    GlyphAtlas atlas;
};
