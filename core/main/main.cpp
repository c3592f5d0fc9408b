// The entry point: reads the options, installs the real platform backends, then runs the framework.
//   velmora [--seed N] [--move-interval MS] [--screenshot FILE]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/CommandLine.h"
#include "core/Framework.h"
#include "core/main/MatchScreenshot.h"
#include "game/Design.h"
#include "platform/Files.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

// Read only by LeakSanitizer in sanitizer builds. libdbus (which SDL uses for the screen saver and input
// methods) keeps process-wide state that only its own shutdown call frees, and SDL never calls it
// because another user of D-Bus in the process might still need it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// The framework on the real backends, with these windows; the exit code of its loop.
int runFramework(platform::SdlWindowing& windowing) {
    int exitCode = 0;
    platform::useWindowing(&windowing);
    platform::useGlGraphics();
    std::unique_ptr<platform::TextRaster> text = platform::createFreeTypeRaster();
    platform::useTextRaster(text.get());
    {
        Framework framework(nullptr, platform::showDefault);
        exitCode = framework.run();
    }
    platform::useTextRaster(nullptr);
    platform::useGraphics(nullptr);
    platform::useWindowing(nullptr);
    return exitCode;
}

// resources/ is read from the working directory, or else from beside or above this program, so it
// runs from any folder; error.log stays in the working directory.
void findResources() {
    std::error_code ignored;
    std::string working = std::filesystem::current_path(ignored).string();
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    platform::useResourceFolder(platform::findResourceFolder(working, executable));
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    std::optional<CommandLine> options = parseCommandLine(argc, argv, problem);
    if (!options) {
        std::fprintf(stderr, "velmora: %s\n%s", problem.c_str(), COMMAND_LINE_USAGE);
        return 2;
    }
    if (options->help) {
        std::fputs(COMMAND_LINE_USAGE, stdout);
        return 0;
    }
    findResources();
    if (options->seed) useDesignSeed([seed = *options->seed] { return seed; });
    useDesignPace(options->moveInterval);

    if (!options->screenshot.empty()) {
        // Offscreen, with the configuration's defaults: no dialog is shown.
        MatchScreenshot windowing(options->screenshot);
        return windowing.outcome(runFramework(windowing));
    }
    platform::SdlWindowing windowing;
    return runFramework(windowing);
}
