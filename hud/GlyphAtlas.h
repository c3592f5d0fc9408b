#pragma once
// The glyphs one font has drawn, packed in rows into one RGBA picture (white, coverage as alpha)
// that is kept in memory and mirrored in a device texture.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/TextRaster.h"

struct AtlasGlyph {
    platform::PixelRect area;  // where the image is in the atlas; empty for blank characters
    int left = 0, top = 0, advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int width = 256;
    static constexpr int initialHeight = 64;
    static constexpr int maxHeight = 2048;

    GlyphAtlas();

    // The character's glyph, rendered into the atlas on first use; null when the atlas is full
    // (`clear` and ask again) or the face cannot render it.
    const AtlasGlyph* glyph(char32_t character, platform::TextFace& face);
    // The glyph if it is already in the atlas, else null.
    const AtlasGlyph* cached(char32_t character) const;
    // The device texture, made (again) when missing or outgrown, else updated with the rows added
    // since the last call; null when the device cannot make it.
    platform::GpuTexture* texture(platform::GraphicsDevice& device);
    // Gives up the device texture; the pixels stay for the next `texture`.
    void dropTexture();
    // Forgets every glyph and the texture.
    void clear();

    int height() const { return rows; }
    const std::vector<std::uint8_t>& pixels() const { return rgba; }

private:
    bool place(int w, int h, platform::PixelRect& area);

    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    std::vector<std::uint8_t> rgba;
    int rows = initialHeight;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the row being filled
    int dirtyTop = 0, dirtyBottom = 0;            // rows changed since the last upload
    std::unique_ptr<platform::GpuTexture> gpu;
};
