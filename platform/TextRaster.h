#pragma once
// Turns characters of a named type face into coverage bitmaps. Layout, caching and drawing belong to
// the system; this area only answers "what does this character look like at this size".
#include <memory>
#include <vector>

namespace platform {

// Vertical measures of a face at its chosen size, in whole pixels.
struct FaceMetrics {
    int ascent = 0;   // baseline to the top of the tallest glyphs
    int descent = 0;  // baseline to the bottom of the deepest glyphs (positive)
    // Distance between the baselines of successive lines: ascent + descent, no extra leading.
    int lineHeight() const { return ascent + descent; }
};

// One character's image: 8-bit coverage, row-major, width x height, no padding between rows.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;     // pen position to the image's left edge
    int top = 0;      // baseline to the image's top edge (up is positive)
    int advance = 0;  // how far the pen moves after this character
    std::vector<unsigned char> coverage;
};

class TextFace {
public:
    virtual ~TextFace() = default;
    virtual FaceMetrics metrics() const = 0;
    // Fills `image` for the character; false when the face cannot render it at all.
    virtual bool glyph(char32_t character, GlyphImage& image) = 0;
};

struct FaceRequest {
    const char* family = "";
    int height = 0;  // character cell height (ascent + descent) in pixels
    int weight = 400;  // 100..900, 400 regular, 700 bold
    bool italic = false;
};

class TextRaster {
public:
    virtual ~TextRaster() = default;
    // The face that best matches the request; null when no face can be opened.
    virtual std::unique_ptr<TextFace> openFace(const FaceRequest& request) = 0;
};

// The text raster in use: none until a backend or a test installs one (not owned).
TextRaster* textRaster();
void useTextRaster(TextRaster* raster);

}  // namespace platform
