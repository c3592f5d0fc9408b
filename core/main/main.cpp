// The entry point: installs the real platform backends, then runs the framework. The command line
// is not read.
#include <memory>

#include "core/Framework.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

int main() {
    int exitCode = 0;
    {
        platform::SdlWindowing windowing;
        platform::useWindowing(&windowing);
        std::unique_ptr<platform::TextRaster> text = platform::createFreeTypeRaster();
        platform::useTextRaster(text.get());
        {
            Framework framework(nullptr, platform::showDefault);
            exitCode = framework.run();
        }
        platform::useTextRaster(nullptr);
        platform::useWindowing(nullptr);
    }
    return exitCode;
}
