#pragma once
// The real text raster: fontconfig picks the face file for a family name, FreeType renders it.
#include <memory>

#include "platform/TextRaster.h"

namespace platform {

// Null when FreeType or fontconfig cannot be initialised.
std::unique_ptr<TextRaster> createFreeTypeRaster();

}  // namespace platform
