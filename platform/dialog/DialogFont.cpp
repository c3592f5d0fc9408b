/*
 * Asks fontconfig for the scalable face closest to a family name and returns the path of its file.
 */
#include "platform/dialog/DialogFont.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::string dialogFontFile(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to precede FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults applied.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path points into the found pattern, so it is copied before that pattern is
        // destroyed.
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace platform
