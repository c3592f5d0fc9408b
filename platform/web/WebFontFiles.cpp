// Added to the text backend in the browser, replacing no file of ours: it stands in for FreeType's own
// gzip reader (ftgzip, which cmake/Web.cmake takes out of the browser's FreeType archive). That reader
// carries its own copy of zlib, which clashes with zlib itself (libpng's) in one link; the page opens
// only the plain face it bundles, so FreeType goes in without it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H

extern "C" {

FT_Error FT_Stream_OpenGzip(FT_Stream, FT_Stream) { return FT_Err_Unimplemented_Feature; }

FT_Error FT_Gzip_Uncompress(FT_Memory, FT_Byte*, FT_ULong*, const FT_Byte*, FT_ULong) {
    return FT_Err_Unimplemented_Feature;
}

}  // extern "C"
