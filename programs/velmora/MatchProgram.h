#pragma once
// The match as a program: its design seeded and paced by its own settings, and its picture ready once
// the result shows.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Program.h"
#include "programs/velmora/CommandLine.h"
#include "game/Design.h"

class iContext;
class iDesign;

// What the match itself is asked for: the program's description knows nothing of them.
struct MatchSettings {
    // Stands in for the calendar time the players seed their openings from; none: the clock.
    std::optional<std::int64_t> seed;
    // Milliseconds from one move to the next; 0: every frame.
    int moveInterval = 0;
    // Who sits where; the default: the design's own players.
    Seats seats;
    // What the program's own options add to the design's match (none by default).
    MatchAdditions additions;
};

// The match's design with these settings.
iDesign* createMatchDesign(iContext* context, const MatchSettings& settings = {});

// The strong player's and a brain's time for a move unless the options give one, in milliseconds;
// both think off the frame, so the window keeps drawing meanwhile.
inline constexpr int strongMsPerMove = 1000;
// How much longer than its time a brain may take before it loses on time.
inline constexpr int brainToleranceMs = 1000;
// The seats for two kinds of player: "classic", "strong", "strong:MS", "human" or "brain:COMMAND";
// level: the milliseconds a move of "strong" and of brains (0: strongMsPerMove).
Seats matchSeats(const std::string& first, const std::string& second, int level = 0);

// The match as the options ask for it; nothing, with why in `problem`, when the record to load cannot
// be read or holds no position of ours.
std::optional<Program> matchProgram(const CommandLine& options, std::string& problem);
