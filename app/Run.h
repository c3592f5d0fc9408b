#pragma once
// Runs a program on the real backends: finds its resources, installs the backends and the program,
// runs the framework and takes everything down again. The process's exit code.
#include "app/Program.h"
#pragma GCC visibility push(default)

int runProgram(const Program& program);

// The same, with the options every program takes:  [--screenshot FILE] [--no-dialog] [--help]
// (app/SharedOptions.h). Usage and 0 for --help, usage on standard error and 2 for anything else.
int runProgram(Program program, int argc, const char* const* argv);

#pragma GCC visibility pop
