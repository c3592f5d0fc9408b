#pragma once
// The match as a program: its design seeded and paced as the description says, and its picture ready
// once the result shows.
#include "app/Program.h"
#include "core/CommandLine.h"

class iContext;
class iDesign;

// The match's design for this description: the seed stands in for calendar time, the move interval
// paces the moves.
iDesign* createMatchDesign(iContext* context, const Program& program);

// The match as the options ask for it.
Program matchProgram(const CommandLine& options);
