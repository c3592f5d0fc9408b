// FreeType rendering of the face fontconfig chooses for a family name ("ARIAL" gives the metric-
// compatible Liberation Sans on a Debian system).
#include "platform/text/FreeTypeRaster.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebFont.h"
#else
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: every family is the face bundled with the page.
using FcConfig = void;
#endif

// Faces keep the library alive: a face may outlive the raster that opened it.
struct Library {
    FT_Library ft = nullptr;
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

class FreeTypeFace : public TextFace {
public:
    FreeTypeFace(std::shared_ptr<Library> library, FT_Face face, int cell)
        : library(std::move(library)), face(face), cell(cell) {}
    ~FreeTypeFace() override { FT_Done_Face(face); }

    FaceMetrics metrics() const override {
        // The size metrics are rounded outwards by FreeType and would make the cell a pixel taller;
        // the ascent is rounded to nearest instead and the descent is what is left of the cell.
        FaceMetrics m;
        const FT_Pos ascender = FT_MulFix(face->ascender, face->size->metrics.y_scale);
        m.ascent = static_cast<int>((ascender + 32) >> 6);
        m.descent = cell - m.ascent;
        return m;
    }

    bool glyph(char32_t character, GlyphImage& image) override {
        if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) return false;
        image.width = static_cast<int>(bitmap.width);
        image.height = static_cast<int>(bitmap.rows);
        image.left = slot->bitmap_left;
        image.top = slot->bitmap_top;
        image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
        for (int row = 0; image.width > 0 && row < image.height; ++row) {
            // pitch is negative for bottom-up bitmaps; buffer points at the top row either way
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::memcpy(image.coverage.data() + static_cast<size_t>(row) * image.width, source, image.width);
        }
        return true;
    }

private:
    std::shared_ptr<Library> library;
    FT_Face face;
    int cell;
};

#ifndef __EMSCRIPTEN__
// Our 100..900 weight scale to fontconfig's.
int fontconfigWeight(int weight) {
    return static_cast<int>(FcWeightFromOpenTypeDouble(static_cast<double>(weight)));
}
#endif

class FreeTypeRaster : public TextRaster {
public:
    FreeTypeRaster(std::shared_ptr<Library> library, FcConfig* config) : library(std::move(library)), config(config) {}
    ~FreeTypeRaster() override {
#ifdef __EMSCRIPTEN__
        (void)config;
#else
        FcConfigDestroy(config);
#endif
    }

    std::unique_ptr<TextFace> openFace(const FaceRequest& request) override {
        if (!request.family || !*request.family || request.height <= 0) return nullptr;
        std::string file;
        int index = 0;
        if (!match(request, file, index)) return nullptr;

        FT_Face face = nullptr;
        if (FT_New_Face(library->ft, file.c_str(), index, &face) != 0) return nullptr;
        // The height asked for is the whole character cell, ascent plus descent, so a 15-pixel font's
        // lines are 15 pixels apart; the em comes out a little smaller.
        FT_Size_RequestRec size{};
        size.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        size.height = static_cast<FT_Long>(request.height) * 64;
        if (FT_Request_Size(face, &size) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        return std::make_unique<FreeTypeFace>(library, face, request.height);
    }

private:
    bool match(const FaceRequest& request, std::string& file, int& index) {
#ifdef __EMSCRIPTEN__
        (void)request;
        file = web::bundledFontFile;
        index = 0;
        return true;
#else
        FcPattern* pattern = FcPatternCreate();
        if (!pattern) return false;
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
        FcPatternAddInteger(pattern, FC_WEIGHT, fontconfigWeight(request.weight));
        FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, request.height);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);

        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!found) return false;

        FcChar8* path = nullptr;
        bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path;
        if (ok) {
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        }
        FcPatternDestroy(found);
        return ok;
#endif
    }

    std::shared_ptr<Library> library;
    FcConfig* config;
};

}  // namespace

std::unique_ptr<TextRaster> createFreeTypeRaster() {
    auto library = std::make_shared<Library>();
    if (FT_Init_FreeType(&library->ft) != 0) {
        library->ft = nullptr;
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    FcConfig* config = nullptr;
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return nullptr;
#endif
    return std::make_unique<FreeTypeRaster>(std::move(library), config);
}

}  // namespace platform
