// The process-wide choice of text raster.
#include "platform/TextRaster.h"

namespace platform {

namespace {
TextRaster* installed = nullptr;
}

TextRaster* textRaster() { return installed; }
void useTextRaster(TextRaster* raster) { installed = raster; }

}  // namespace platform
