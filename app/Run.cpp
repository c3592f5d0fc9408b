#include "app/Run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/ProgramInstall.h"
#include "app/RealPlatform.h"
#include "app/Resources.h"
#include "app/Screenshot.h"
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
    RealPlatform backends(program.run.dialog, offscreen);
    ProgramInstall install(program);
    int exitCode = 0;
    {
        Framework framework(nullptr, platform::showDefault);
        exitCode = framework.run();
    }
    return screenshot ? screenshot->outcome(exitCode) : exitCode;
}

int runProgram(Program program, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--screenshot" && i + 1 < argc && *argv[i + 1]) {
            program.run.screenshot = argv[++i];
            continue;
        }
        if (option == "--no-dialog") {
            program.run.dialog = DialogPolicy::defaults;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--screenshot FILE] [--no-dialog]\n", argv[0]);
        return 2;
    }
    return runProgram(program);
}
