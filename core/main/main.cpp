// The entry point: installs the real platform backends, then runs the framework. The command line
// is not read.
#include "core/Framework.h"
#include "platform/Windowing.h"
#include "platform/sdl/SdlWindowing.h"

int main() {
    int exitCode = 0;
    {
        platform::SdlWindowing windowing;
        platform::useWindowing(&windowing);
        {
            Framework framework(nullptr, platform::showDefault);
            exitCode = framework.run();
        }
        platform::useWindowing(nullptr);
    }
    return exitCode;
}
