/*
 * Hands out a face that draws the same box for each character except the space, and logs what was
 * asked for, so a test can work out a layout by hand.
 */
#include "platform/null/NullTextRaster.h"

namespace platform {

namespace {

class BlockFace : public TextFace {
public:
    FaceMetrics metrics() const override {
        FaceMetrics m;
        m.ascent = NullTextRaster::ascent;
        m.descent = NullTextRaster::descent;
        return m;
    }

    bool glyph(char32_t character, GlyphImage& image) override {
        // Clears what an earlier glyph left in the image, so a space carries only its advance.
        image = GlyphImage{};
        if (character == U' ') {
            image.advance = NullTextRaster::spaceAdvance;
            return true;
        }
        image.width = NullTextRaster::blockWidth;
        image.height = NullTextRaster::blockHeight;
        image.left = NullTextRaster::blockLeft;
        image.top = NullTextRaster::blockHeight;
        image.advance = NullTextRaster::advance;
        image.coverage.assign(static_cast<size_t>(image.width) * image.height, 255);
        return true;
    }
};

}  // namespace

std::unique_ptr<TextFace> NullTextRaster::openFace(const FaceRequest& request) {
    // Logged before the fault check, so refused requests are listed too; a null family is stored
    // as an empty string.
    requests.push_back({request.family ? request.family : "", request.height, request.weight, request.italic});
    if (failOpen) return nullptr;
    return std::make_unique<BlockFace>();
}

}  // namespace platform
