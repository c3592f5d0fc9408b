#include "programs/velmora/MatchProgram.h"

#include "game/Design.h"
#include "hud/iText.h"

namespace {

bool resultShown(iDesign& design) {
    const auto* match = dynamic_cast<const Design*>(&design);
    if (!match || !match->match() || !match->match()->over()) return false;
    const wchar_t* result = match->result(1) ? match->result(1)->text() : nullptr;
    return result && *result;
}

}  // namespace

iDesign* createMatchDesign(iContext* context, const Program& program) {
    SeedSource seed = calendarSeconds;
    if (program.seed) seed = [s = *program.seed] { return s; };
    return new Design(context, seed, program.moveInterval);
}

Program matchProgram(const CommandLine& options) {
    Program program;
    program.design = createMatchDesign;
    program.seed = options.seed;
    program.moveInterval = options.moveInterval;
    program.screenshot = options.screenshot;
    program.pictureReady = resultShown;
    return program;
}
