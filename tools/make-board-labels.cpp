// Writes resources/textures/boardLabels.png: the coordinates around the match's board as the field
// writes them, letters a..o under and over the columns, numbers 15 (top row) down to 1 left of the rows.
// Dark grey glyphs, everything else see-through (alpha 0); the match lays it flat under its grid (game/BoardLabels).
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/BoardLabels.h"
#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageWriting.h"
#include "platform/text/FreeTypeRaster.h"

namespace {

constexpr int SIZE = 1024;
constexpr std::uint8_t GLYPH_GREY = 40;

// World (x, z) on the board's plane to the image's pixel: the image spans the labels' rectangle.
int pixelX(float x) { return static_cast<int>((x - BOARD_LABELS_LEFT) / (BOARD_LABELS_RIGHT - BOARD_LABELS_LEFT) * SIZE); }
int pixelY(float z) { return static_cast<int>((BOARD_LABELS_FAR - z) / (BOARD_LABELS_FAR - BOARD_LABELS_NEAR) * SIZE); }

// The block's top face shows the image's first row nearest: the picture drawn as seen from above,
// then turned upside down.
void flipRows(platform::RgbaImage& image) {
    const std::size_t row = static_cast<std::size_t>(SIZE) * 4;
    for (int y = 0; y < SIZE / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((SIZE - 1 - y) * row));
}

// The text centred on the pixel (cx, cy).
void draw(platform::RgbaImage& image, platform::TextFace& face, const std::string& text, int cx, int cy) {
    std::vector<platform::GlyphImage> glyphs;
    int width = 0;
    for (char c : text) {
        platform::GlyphImage glyph;
        if (!face.glyph(static_cast<char32_t>(c), glyph)) continue;
        width += glyph.advance;
        glyphs.push_back(std::move(glyph));
    }
    const platform::FaceMetrics metrics = face.metrics();
    int pen = cx - width / 2;
    const int baseline = cy + (metrics.ascent - metrics.descent) / 2 - metrics.descent / 2;
    for (const platform::GlyphImage& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                const int px = pen + glyph.left + x, py = baseline - glyph.top + y;
                if (px < 0 || py < 0 || px >= SIZE || py >= SIZE) continue;
                const int c = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(py) * SIZE + px) * 4];
                // The grid's dark grey, as opaque as the glyph covers the pixel.
                p[0] = p[1] = p[2] = GLYPH_GREY;
                p[3] = static_cast<std::uint8_t>(std::max<int>(p[3], c));
            }
        pen += glyph.advance;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "resources/textures/boardLabels.png";
    std::unique_ptr<platform::TextRaster> raster = platform::createFreeTypeRaster();
    std::unique_ptr<platform::TextFace> face =
        raster ? raster->openFace({.family = "Liberation Sans", .height = 34, .weight = 700}) : nullptr;
    if (!face) {
        std::fprintf(stderr, "make-board-labels: no face for Liberation Sans\n");
        return 1;
    }
    platform::RgbaImage image{SIZE, SIZE, std::vector<std::uint8_t>(static_cast<std::size_t>(SIZE) * SIZE * 4)};
    for (int i = 0; i < 15; ++i) {
        const float x = static_cast<float>(i) * BOARD_SQUARE + BOARD_FIRST_X;  // column i
        const float z = BOARD_FIRST_Z - static_cast<float>(i) * BOARD_SQUARE;  // row i
        const std::string letter(1, static_cast<char>('a' + i)), number = std::to_string(15 - i);
        draw(image, *face, letter, pixelX(x), pixelY(BOARD_LABELS_COLUMNS_AT));
        draw(image, *face, letter, pixelX(x), pixelY(-BOARD_LABELS_COLUMNS_AT));
        draw(image, *face, number, pixelX(BOARD_LABELS_ROWS_AT), pixelY(z));
    }
    flipRows(image);
    if (const std::string failure = platform::writeImageFile(path.c_str(), image); !failure.empty()) {
        std::fprintf(stderr, "make-board-labels: cannot write %s: %s\n", path.c_str(), failure.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", path.c_str(), SIZE, SIZE);
    return 0;
}
