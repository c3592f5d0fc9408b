/*
 * Packs glyph images from left to right on shelves, each as tall as its tallest glyph, in a
 * picture kept in memory. New glyphs are written there first and widen a range of dirty rows;
 * asking for the texture then uploads just that range, or the whole picture when there is no
 * texture. Growing the picture drops the texture, so callers should add their glyphs before
 * fetching it.
 */
#include "hud/GlyphAtlas.h"

#include <algorithm>

namespace {
// Clear space around every glyph so filtering never picks up a neighbour.
constexpr int gap = 1;
}

// Clearing also allocates the first pixel buffer, which glyph writes rely on.
GlyphAtlas::GlyphAtlas() { clear(); }

void GlyphAtlas::clear() {
    glyphs.clear();
    gpu.reset();
    rows = initialHeight;
    rgba.assign(static_cast<size_t>(width) * rows * 4, 0);
    shelfX = shelfY = shelfHeight = 0;
    dirtyTop = dirtyBottom = 0;
}

void GlyphAtlas::dropTexture() { gpu.reset(); }

bool GlyphAtlas::place(int w, int h, platform::PixelRect& area) {
    // With a gap on both sides, an image wider than 254 pixels cannot fit on any shelf.
    if (w + 2 * gap > width) return false;
    // At shelfX 250, a glyph 10 wide would need to reach 262, past 256, so a new shelf starts
    // below the tallest glyph of this one.
    if (shelfX + w + 2 * gap > width) {
        shelfY += shelfHeight;
        shelfX = shelfHeight = 0;
    }
    const int bottom = shelfY + h + 2 * gap;
    if (bottom > maxHeight) return false;
    if (bottom > rows) {
        // Doubles until the shelf fits: from 64 rows, a bottom of 150 gives 128, then 256.
        int grown = rows;
        while (grown < bottom) grown *= 2;
        rows = std::min(grown, maxHeight);
        // Rows are appended, so every glyph keeps its place; the texture is made again.
        rgba.resize(static_cast<size_t>(width) * rows * 4, 0);
        gpu.reset();
    }
    area = {shelfX + gap, shelfY + gap, shelfX + gap + w, shelfY + gap + h};
    shelfX += w + 2 * gap;
    shelfHeight = std::max(shelfHeight, h + 2 * gap);
    return true;
}

const AtlasGlyph* GlyphAtlas::cached(char32_t character) const {
    auto found = glyphs.find(character);
    return found == glyphs.end() ? nullptr : &found->second;
}

const AtlasGlyph* GlyphAtlas::glyph(char32_t character, platform::TextFace& face) {
    if (const AtlasGlyph* known = cached(character)) return known;

    platform::GlyphImage image;
    if (!face.glyph(character, image)) {
        // Nothing to show and no room taken; remembered so the face is not asked again.
        return &glyphs.emplace(character, AtlasGlyph{}).first->second;
    }
    AtlasGlyph g;
    g.left = image.left;
    g.top = image.top;
    g.advance = image.advance;
    if (image.width > 0 && image.height > 0) {
        // A glyph that finds no room is not remembered, so it can be asked for again after a
        // clear.
        if (!place(image.width, image.height, g.area)) return nullptr;
        for (int y = 0; y < image.height; ++y) {
            // Four bytes per pixel: the first glyph, at row 1 and column 1, starts at byte (256 +
            // 1) * 4 = 1028.
            std::uint8_t* row = &rgba[(static_cast<size_t>(g.area.top + y) * width + g.area.left) * 4];
            for (int x = 0; x < image.width; ++x) {
                row[4 * x + 0] = row[4 * x + 1] = row[4 * x + 2] = 255;
                row[4 * x + 3] = image.coverage[static_cast<size_t>(y) * image.width + x];
            }
        }
        // Equal bounds mean nothing is waiting; merging with them would stretch the range to row
        // 0.
        if (dirtyTop == dirtyBottom) {
            dirtyTop = g.area.top;
            dirtyBottom = g.area.bottom;
        } else {
            dirtyTop = std::min(dirtyTop, g.area.top);
            dirtyBottom = std::max(dirtyBottom, g.area.bottom);
        }
    }
    // Map entries keep their address as the map grows, so the pointer holds until the next clear.
    return &glyphs.emplace(character, g).first->second;
}

platform::GpuTexture* GlyphAtlas::texture(platform::GraphicsDevice& device) {
    if (!gpu) {
        gpu = device.createTexture(width, rows, rgba.data());
        if (gpu) dirtyTop = dirtyBottom = 0;
        return gpu.get();
    }
    if (dirtyTop < dirtyBottom) {
        const platform::PixelRect changed{0, dirtyTop, width, dirtyBottom};
        // The changed area spans the full width, so its rows lie back to back in memory from this
        // address.
        if (!gpu->update(changed, &rgba[static_cast<size_t>(dirtyTop) * width * 4])) {
            // A texture that no longer takes updates is made again from the pixels.
            gpu = device.createTexture(width, rows, rgba.data());
        }
        dirtyTop = dirtyBottom = 0;
    }
    return gpu.get();
}
