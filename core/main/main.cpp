// The entry point: installs the real platform backends, then runs the framework. The command line
// is not read.
#include <memory>

#include "core/Framework.h"
#include "platform/Dialog.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/dialog/ImGuiDialogs.h"
#include "platform/gl/GlGraphics.h"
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
        // The configuration dialog needs a screen; without one the program runs on the defaults (and
        // says why it has no window).
        platform::ImGuiDialogs dialogs(windowing);
        if (windowing.available()) platform::useDialogs(&dialogs);
        platform::useGlGraphics();
        std::unique_ptr<platform::TextRaster> text = platform::createFreeTypeRaster();
        platform::useTextRaster(text.get());
        {
            Framework framework(nullptr, platform::showDefault);
            exitCode = framework.run();
        }
        platform::useTextRaster(nullptr);
        platform::useGraphics(nullptr);
        platform::useDialogs(nullptr);
        platform::useWindowing(nullptr);
    }
    return exitCode;
}
