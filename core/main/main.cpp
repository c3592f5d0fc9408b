// The entry point: reads the options, installs the real platform backends, then runs the framework.
//   velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--no-dialog]
#include <cstdio>
#include <optional>
#include <string>

#include "core/CommandLine.h"
#include "core/main/MatchScreenshot.h"
#include "core/main/RealBackends.h"
#include "game/Design.h"

// Read only by LeakSanitizer in sanitizer builds. libdbus (which SDL uses for the screen saver and input
// methods) keeps process-wide state that only its own shutdown call frees, and SDL never calls it
// because another user of D-Bus in the process might still need it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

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
        return windowing.outcome(runOnRealBackends(windowing, Dialogs::none));
    }
    platform::SdlWindowing windowing;
    return runOnRealBackends(windowing, options->noDialog ? Dialogs::none : Dialogs::shown);
}
