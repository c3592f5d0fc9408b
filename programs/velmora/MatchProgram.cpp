#include "programs/velmora/MatchProgram.h"

#include <cstdio>
#include <memory>

#include "game/Design.h"
#include "game/GameRecord.h"
#include "game/ThreadedPlayer.h"
#include "game/strong/StrongPlayer.h"
#include "hud/iText.h"
#ifndef __EMSCRIPTEN__
#include "game/brain/ContestantPlayer.h"
#endif

namespace {

bool resultShown(iDesign& design) {
    const auto* match = dynamic_cast<const Design*>(&design);
    if (!match || !match->match() || !match->match()->over()) return false;
    const wchar_t* result = match->result(1) ? match->result(1)->text() : nullptr;
    return result && *result;
}

#ifndef __EMSCRIPTEN__
// A brain's command in the panel: ASCII as it is, anything else a question mark.
std::wstring wide(const std::string& text) {
    std::wstring out;
    for (unsigned char c : text) out += c < 128 ? static_cast<wchar_t>(c) : L'?';
    return out;
}

// The brain's program without its folder or arguments, as the panel names it.
std::string programName(const std::string& command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return command;
    std::string first = command.substr(start, command.find_first_of(" \t", start) - start);
    const std::size_t slash = first.rfind('/');
    if (slash != std::string::npos && slash + 1 < first.size()) first = first.substr(slash + 1);
    return first.substr(0, 32);
}
#endif

// A strong player's or a brain's time in the panel: "250 ms a move", "1 s a move".
std::wstring perMove(int ms) {
    return ms % 1000 == 0 ? std::to_wstring(ms / 1000) + L" s a move" : std::to_wstring(ms) + L" ms a move";
}

Seat computerSeat(std::function<std::unique_ptr<Player>()> make, std::wstring title) {
    Seat seat;
    seat.kind = Seat::computer;
    seat.make = [make = std::move(make)](iContext*) -> std::unique_ptr<Player> {
        return std::make_unique<ThreadedPlayer>(make());
    };
    seat.title = std::move(title);
    return seat;
}

}  // namespace

iDesign* createMatchDesign(iContext* context, const MatchSettings& settings) {
    SeedSource seed = calendarSeconds;
    if (settings.seed) seed = [s = *settings.seed] { return s; };
    return new Design(context, seed, settings.moveInterval, settings.seats, settings.additions);
}

Seats matchSeats(const std::string& first, const std::string& second, int level) {
    Seats seats;
    const std::string* kinds[2] = {&first, &second};
    const int ms = level > 0 ? level : strongMsPerMove;
    for (int i = 0; i < 2; ++i) {
        const std::string& kind = *kinds[i];
        const int own = i == 0 ? +1 : -1;
        if (kind == "human") {
            seats[i].kind = Seat::person;
        } else if (kind == "strong" || kind.rfind("strong:", 0) == 0) {
            const int time = kind == "strong" ? ms : std::max(1, std::atoi(kind.c_str() + 7));
            seats[i] = computerSeat([own, time] { return std::make_unique<strong::StrongPlayer>(nullptr, own, time); },
                                    L"strong, " + perMove(time));
#ifndef __EMSCRIPTEN__
        } else if (kind.rfind("brain:", 0) == 0) {
            const std::string command = kind.substr(6);
            seats[i] = computerSeat(
                [command, own, ms] {
                    return std::make_unique<brain::ContestantPlayer>(brain::makeContestant(command, 1), own, ms,
                                                                     brainToleranceMs);
                },
                L"brain " + wide(programName(command)) + L", " + perMove(ms));
        } else {
            // The design's players open on a fixed cell: from a loaded position the classic mover
            // plays instead, from whatever the board holds.
            seats[i].fromPosition = [own](iContext*) -> std::unique_ptr<Player> {
                return std::make_unique<brain::ContestantPlayer>(brain::makeContestant("classic", 1), own,
                                                                 strongMsPerMove, brainToleranceMs);
            };
#endif
        }
    }
    return seats;
}

std::optional<Program> matchProgram(const CommandLine& options, std::string& problem) {
    MatchSettings settings{options.seed, options.moveInterval,
                           matchSeats(options.players[0], options.players[1], options.level), {}};
    MatchAdditions& additions = settings.additions;
    additions.ownTexts = options.players[0] != "classic" || options.players[1] != "classic" || options.level > 0 ||
                         !options.save.empty() || !options.load.empty();
    if (!options.load.empty()) {
        GameRecord record;
        if (!loadRecord(options.load, record, problem)) return std::nullopt;
        additions.position = record.moves;
    }
    if (!options.save.empty()) {
        additions.changed = [path = options.save, first = options.players[0], second = options.players[1],
                             complained = std::make_shared<bool>(false)](const Match& match) {
            const GameRecord record = matchRecord(match, first, second);
            std::string error;
            if (saveRecord(path, record, error) || *complained) return;
            std::fprintf(stderr, "velmora: cannot save the game: %s\n", error.c_str());
            *complained = true;  // once: the next moves would only say it again
        };
    }
    Program program;
    program.design = [settings](iContext* context) { return createMatchDesign(context, settings); };
    // The cursor, placing, new match and take back keys are bindable like the others, after them.
    program.actions = matchActions();
    applySharedOptions(options, program.run);
    program.run.pictureReady = resultShown;
    return program;
}
