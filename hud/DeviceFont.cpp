/*
 * Draws text in two passes over one glyph atlas: every character is first put in the atlas, then
 * the laid-out characters are turned into clipped sprites that all use the one texture. Fonts are
 * handed out through a list of weak pointers keyed by device, raster and face request, so equal
 * requests share an atlas. Losing the device drops only the texture, and either a reset or the
 * next draw makes it again.
 */
#include "hud/DeviceFont.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hud/TextLayout.h"

namespace {

// Cuts the glyph's screen area to the clip rectangle and its atlas area by the same amounts;
// false when nothing is left.
bool clip(platform::PixelRect& screen, platform::PixelRect& source, const platform::PixelRect& bounds) {
    // Screen and atlas areas have the same size, so one cut fits both. With bounds.left 10, a
    // glyph at screen 7 to 15 and atlas 101 to 109 loses 3 pixels and becomes 10 to 15 and 104 to
    // 109. A glyph wholly outside ends with its edges crossed, which the last test rejects.
    const int cutLeft = std::max(0, bounds.left - screen.left);
    const int cutTop = std::max(0, bounds.top - screen.top);
    const int cutRight = std::max(0, screen.right - bounds.right);
    const int cutBottom = std::max(0, screen.bottom - bounds.bottom);
    screen = {screen.left + cutLeft, screen.top + cutTop, screen.right - cutRight, screen.bottom - cutBottom};
    source = {source.left + cutLeft, source.top + cutTop, source.right - cutRight, source.bottom - cutBottom};
    return screen.left < screen.right && screen.top < screen.bottom;
}

}  // namespace

std::shared_ptr<DeviceFont> DeviceFont::create(platform::GraphicsDevice* device, platform::TextRaster* raster,
                                               const platform::FaceRequest& request) {
    struct Held {
        platform::GraphicsDevice* device;
        platform::TextRaster* raster;
        std::string family;
        int height, weight;
        bool italic;
        std::weak_ptr<DeviceFont> font;
    };
    // Weak pointers keep this list from holding a font alive after its last user lets go.
    static std::vector<Held> held;
    if (!device || !raster) return nullptr;
    const std::string family = request.family ? request.family : "";
    // Dead entries go first, so that a match below still has a font to lock.
    std::erase_if(held, [](const Held& h) { return h.font.expired(); });
    for (const Held& h : held)
        if (h.device == device && h.raster == raster && h.family == family && h.height == request.height &&
            h.weight == request.weight && h.italic == request.italic)
            return h.font.lock();
    std::unique_ptr<platform::TextFace> face = raster->openFace(request);
    if (!face) return nullptr;
    std::shared_ptr<DeviceFont> font(new DeviceFont(device, std::move(face)));
    held.push_back({device, raster, family, request.height, request.weight, request.italic, font});
    return font;
}

// The metrics are read through the member because the parameter of the same name has already been
// moved from; this relies on face being declared before metrics.
DeviceFont::DeviceFont(platform::GraphicsDevice* device, std::unique_ptr<platform::TextFace> face)
    : device(device), face(std::move(face)), metrics(this->face->metrics()) {}

// Several holders of a shared font may each call this; dropping a texture that is already gone
// changes nothing.
void DeviceFont::onLostDevice() { atlas.dropTexture(); }

bool DeviceFont::onResetDevice() { return atlas.texture(*device) != nullptr; }

bool DeviceFont::cacheAll(const wchar_t* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (!atlas.glyph(static_cast<char32_t>(text[i]), *face)) return false;
    return true;
}

void DeviceFont::drawText(platform::SpriteBatch& sprites, const wchar_t* text, int count,
                          const platform::PixelRect& rect, unsigned format, platform::ColourWord colour) {
    if (!text) return;
    size_t length = 0;
    if (count < 0) {
        while (text[length]) ++length;
    } else {
        length = static_cast<size_t>(count);
    }
    // Every glyph goes into the atlas before the texture is used, so the texture cannot be made
    // again between two sprites of the same text. A full atlas starts afresh once.
    if (!cacheAll(text, length)) {
        // If even an empty atlas cannot take the whole text, the result is ignored and the
        // characters that did get in are still drawn.
        atlas.clear();
        cacheAll(text, length);
    }
    platform::GpuTexture* texture = atlas.texture(*device);
    if (!texture) return;

    // Looks only at glyphs already cached, so layout cannot change the atlas after its texture was
    // fetched. A missing glyph advances by 0.
    auto advance = [this](char32_t c) {
        const AtlasGlyph* g = atlas.cached(c);
        return g ? g->advance : 0;
    };
    for (const PlacedCharacter& p : layoutText(text, static_cast<int>(length), rect, format, metrics, advance)) {
        const AtlasGlyph* g = atlas.cached(p.character);
        // A blank such as a space has no image, but its advance has already moved the pen for the
        // next character.
        if (!g || g->area.right <= g->area.left) continue;
        const int x = p.penX + g->left;
        // The glyph's top is counted upward from the baseline: baseline 20 and top 12 start the
        // image at y 8.
        const int y = p.baseline - g->top;
        platform::PixelRect screen{x, y, x + g->area.right - g->area.left, y + g->area.bottom - g->area.top};
        platform::PixelRect source = g->area;
        if (!clip(screen, source, rect)) continue;
        sprites.draw(texture, &source, platform::Float3{static_cast<float>(screen.left),
                                                        static_cast<float>(screen.top), 0.0f},
                     colour);
    }
}
