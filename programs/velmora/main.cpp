// The match:  velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] ... (see --help)
#include <csignal>
#include <cstdio>

#include "app/Run.h"
#include "programs/velmora/MatchProgram.h"

#ifndef __EMSCRIPTEN__
#include "game/brain/BrainProcess.h"

namespace {
// A brain at the board runs in a process group of its own: a signal that ends the program ends it too.
void endOnSignal(int signal) {
    brain::BrainProcess::killAll();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
}  // namespace
#endif

int main(int argc, char** argv) {
    std::string problem;
    std::optional<CommandLine> options = parseCommandLine(argc, argv, problem);
    if (!options) std::fprintf(stderr, "velmora: %s\n%s", problem.c_str(), COMMAND_LINE_USAGE);
    if (!options) return 2;
    if (options->help) return std::fputs(COMMAND_LINE_USAGE, stdout), 0;
    std::optional<Program> program = matchProgram(*options, problem);
    if (!program) std::fprintf(stderr, "velmora: %s\n", problem.c_str());
    if (!program) return 2;
#ifndef __EMSCRIPTEN__
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, endOnSignal);
#endif
    return runProgram(*program);
}
