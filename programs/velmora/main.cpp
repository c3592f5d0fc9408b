// The match:  velmora [--seed N] [--move-interval MS] [--screenshot FILE]
#include <cstdio>

#include "app/Run.h"
#include "programs/velmora/MatchProgram.h"

int main(int argc, char** argv) {
    std::string problem;
    std::optional<CommandLine> options = parseCommandLine(argc, argv, problem);
    if (!options) std::fprintf(stderr, "velmora: %s\n%s", problem.c_str(), COMMAND_LINE_USAGE);
    if (!options) return 2;
    if (options->help) return std::fputs(COMMAND_LINE_USAGE, stdout), 0;
    return runProgram(matchProgram(*options));
}
