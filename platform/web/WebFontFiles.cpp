// FreeType's gzip reader carries its own copy of zlib, which clashes with zlib itself (libpng's) in one
// link; the page opens only the plain face it bundles, so FreeType goes in without that reader.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H

extern "C" {

FT_Error FT_Stream_OpenGzip(FT_Stream, FT_Stream) { return FT_Err_Unimplemented_Feature; }

FT_Error FT_Gzip_Uncompress(FT_Memory, FT_Byte*, FT_ULong*, const FT_Byte*, FT_ULong) {
    return FT_Err_Unimplemented_Feature;
}

}  // extern "C"
