#include "app/SharedOptions.h"

#include "app/Program.h"

SharedOption takeSharedOption(int argc, const char* const* argv, int& i, SharedOptions& options,
                              std::string& problem) {
    const std::string option = argv[i];
    if (option == "--help") {
        options.help = true;
        return SharedOption::taken;
    }
    if (option == "--no-dialog") {
        options.noDialog = true;
        return SharedOption::taken;
    }
    if (option != "--screenshot") return SharedOption::other;
    if (i + 1 >= argc) {
        problem = option + " needs a value";
        return SharedOption::refused;
    }
    options.screenshot = argv[++i];
    if (options.screenshot.empty()) {
        problem = option + " needs a file name";
        return SharedOption::refused;
    }
    return SharedOption::taken;
}

void applySharedOptions(const SharedOptions& options, RunOptions& run) {
    if (!options.screenshot.empty()) run.screenshot = options.screenshot;
    if (options.noDialog) run.dialog = DialogPolicy::defaults;
}
