// Stands in for dialog/DialogFont.cpp in the browser: the desktop asks fontconfig for the family's
// file, and a page has neither fontconfig nor the machine's fonts; every family is the bundled face.
#include "platform/dialog/DialogFont.h"

#include "platform/web/WebFont.h"

namespace platform {

std::string dialogFontFile(const std::string&) { return web::bundledFontFile; }

}  // namespace platform
