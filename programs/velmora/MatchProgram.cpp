#include "programs/velmora/MatchProgram.h"

#include "game/Design.h"
#include "game/strong/StrongPlayer.h"
#include "hud/iText.h"

namespace {

bool resultShown(iDesign& design) {
    const auto* match = dynamic_cast<const Design*>(&design);
    if (!match || !match->match() || !match->match()->over()) return false;
    const wchar_t* result = match->result(1) ? match->result(1)->text() : nullptr;
    return result && *result;
}

}  // namespace

iDesign* createMatchDesign(iContext* context, const MatchSettings& settings) {
    SeedSource seed = calendarSeconds;
    if (settings.seed) seed = [s = *settings.seed] { return s; };
    return new Design(context, seed, settings.moveInterval, settings.seats);
}

Seats matchSeats(const std::string& first, const std::string& second) {
    Seats seats;
    const std::string* kinds[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        if (*kinds[i] == "human") {
            seats[i].kind = Seat::person;
        } else if (*kinds[i] == "strong") {
            seats[i].kind = Seat::computer;
            const int own = i == 0 ? +1 : -1;
            seats[i].make = [own](iContext* context) -> std::unique_ptr<Player> {
                return std::make_unique<strong::StrongPlayer>(context, own, strongMsPerMove);
            };
        }
    }
    return seats;
}

Program matchProgram(const CommandLine& options) {
    MatchSettings settings{options.seed, options.moveInterval, matchSeats(options.players[0], options.players[1])};
    Program program;
    program.design = [settings](iContext* context) { return createMatchDesign(context, settings); };
    // The cursor and placing keys are bindable like the others, after them.
    program.actions = matchActions();
    program.run.screenshot = options.screenshot;
    if (options.noDialog) program.run.dialog = DialogPolicy::defaults;
    program.run.pictureReady = resultShown;
    return program;
}
