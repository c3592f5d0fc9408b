// The entry point: installs the real platform backends, then runs the framework. The command line
// is not read.
#include <memory>

#include "core/Framework.h"
#include "platform/Audio.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

// Read only by LeakSanitizer in sanitizer builds. libdbus (which SDL uses for the screen saver and input
// methods) keeps process-wide state that only its own shutdown call frees, and SDL never calls it
// because another user of D-Bus in the process might still need it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main() {
    int exitCode = 0;
    {
        platform::SdlWindowing windowing;
        platform::useWindowing(&windowing);
        platform::SdlInput input(windowing);
        platform::useGlGraphics();
        platform::useSdlAudio();
        std::unique_ptr<platform::TextRaster> text = platform::createFreeTypeRaster();
        platform::useTextRaster(text.get());
        {
            Framework framework(nullptr, platform::showDefault);
            exitCode = framework.run();
        }
        platform::useTextRaster(nullptr);
        platform::useAudio(nullptr);
        platform::useGraphics(nullptr);
        platform::useWindowing(nullptr);
    }
    return exitCode;
}
