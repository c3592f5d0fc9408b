#include "app/Run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/ProgramInstall.h"
#include "app/RealPlatform.h"
#include "app/Resources.h"
#include "app/Screenshot.h"
#include "app/SharedOptions.h"
#include "core/Framework.h"
#include "game/iDesign.h"
#include "platform/Windowing.h"

int runProgram(const Program& given) {
    Program program = given;
    const bool offscreen = !program.run.screenshot.empty();
    std::optional<Screenshot> screenshot;
    if (offscreen) {
        screenshot.emplace(program.run.screenshot, program.run.pictureReady, program.run.screenshotFrames);
        program.run.dialog = DialogPolicy::defaults;
        auto design = program.design;
        program.design = [design, shot = &*screenshot](iContext* context) {
            return shot->watch(design ? design(context) : CreateDesign(context));
        };
    }
    findResources(program.resourceFolders);
    RealPlatform backends(offscreen);
    ProgramInstall install(program);
    int exitCode = 0;
    {
        Framework framework(nullptr, platform::showDefault);
        exitCode = framework.run();
    }
    return screenshot ? screenshot->outcome(exitCode) : exitCode;
}

int runProgram(Program program, int argc, const char* const* argv) {
    SharedOptions options;
    std::string problem;
    for (int i = 1; i < argc; ++i) {
        // The first word that is no shared option, or --help, ends the line with the usage.
        const bool taken = takeSharedOption(argc, argv, i, options, problem) == SharedOption::taken;
        if (taken && !options.help) continue;
        std::fprintf(taken ? stdout : stderr, "usage: %s %s\n", argv[0], SHARED_OPTIONS_USAGE);
        return taken ? 0 : 2;
    }
    applySharedOptions(options, program.run);
    return runProgram(program);
}
