/*
 * Turns the parsed options into a Program whose callbacks build the match and report when its
 * result shows. The player words become seats first, held by the design callback. Seed and move
 * interval are read only when that callback runs, from the Program passed to it.
 */
#include "programs/velmora/MatchProgram.h"

#include "game/Design.h"
#include "game/strong/StrongPlayer.h"
#include "hud/iText.h"

namespace {

bool resultShown(iDesign& design) {
    // A design of another type, or a match still running, counts as not ready.
    const auto* match = dynamic_cast<const Design*>(&design);
    if (!match || !match->match() || !match->match()->over()) return false;
    const wchar_t* result = match->result(1) ? match->result(1)->text() : nullptr;
    return result && *result;
}

}  // namespace

iDesign* createMatchDesign(iContext* context, const Program& program) { return createMatchDesign(context, program, {}); }

iDesign* createMatchDesign(iContext* context, const Program& program, const Seats& seats) {
    SeedSource seed = calendarSeconds;
    // The seed is copied into the lambda, so the source does not depend on `program` outliving
    // this call.
    if (program.seed) seed = [s = *program.seed] { return s; };
    return new Design(context, seed, program.moveInterval, seats);
}

Seats matchSeats(const std::string& first, const std::string& second) {
    Seats seats;
    const std::string* kinds[2] = {&first, &second};
    // An unrecognised word, like "classic", leaves its seat as Seats initialises it.
    for (int i = 0; i < 2; ++i) {
        if (*kinds[i] == "human") {
            seats[i].kind = Seat::person;
        } else if (*kinds[i] == "strong") {
            seats[i].kind = Seat::computer;
            const int own = i == 0 ? +1 : -1;
            // Captures `own` by value, as `make` outlives this loop: +1 for the first seat, -1 for
            // the second.
            seats[i].make = [own](iContext* context) -> std::unique_ptr<Player> {
                return std::make_unique<strong::StrongPlayer>(context, own, strongMsPerMove);
            };
        }
    }
    return seats;
}

Program matchProgram(const CommandLine& options) {
    Program program;
    Seats seats = matchSeats(options.players[0], options.players[1]);
    program.design = [seats](iContext* context, const Program& self) { return createMatchDesign(context, self, seats); };
    // The cursor and placing keys are bindable like the others, after them.
    program.actions = matchActions();
    program.seed = options.seed;
    program.moveInterval = options.moveInterval;
    program.screenshot = options.screenshot;
    if (options.noDialog) program.dialog = DialogPolicy::defaults;
    program.pictureReady = resultShown;
    return program;
}
