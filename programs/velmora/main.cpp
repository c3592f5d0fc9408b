// The match:  velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] ... (see --help)
#include <cstdio>

#include "app/Run.h"
#include "programs/velmora/MatchProgram.h"

// Read only by LeakSanitizer: libdbus (SDL's) keeps process-wide state only its own shutdown frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    std::string problem;
    std::optional<CommandLine> options = parseCommandLine(argc, argv, problem);
    if (!options) std::fprintf(stderr, "velmora: %s\n%s", problem.c_str(), COMMAND_LINE_USAGE);
    if (!options) return 2;
    if (options->help) return std::fputs(COMMAND_LINE_USAGE, stdout), 0;
    std::optional<Program> program = matchProgram(*options, problem);
    if (!program) std::fprintf(stderr, "velmora: %s\n", problem.c_str());
    if (!program) return 2;
    return runProgram(*program);
}
