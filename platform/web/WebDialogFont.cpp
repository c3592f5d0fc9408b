// In the browser there is no fontconfig: every family is the face bundled with the page.
#include "platform/dialog/DialogFont.h"

#include "platform/web/WebFont.h"

namespace platform {

std::string dialogFontFile(const std::string&) { return web::bundledFontFile; }

}  // namespace platform
