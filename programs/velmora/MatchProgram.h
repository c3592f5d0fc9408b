#pragma once
// The match as a program: its design seeded and paced by its own settings, and its picture ready once
// the result shows.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Program.h"
#include "core/CommandLine.h"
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
};

// The match's design with these settings.
iDesign* createMatchDesign(iContext* context, const MatchSettings& settings = {});

// The strong player's time for a move in the window, in milliseconds (it holds the frame meanwhile).
inline constexpr int strongMsPerMove = 1000;
// The seats for two kinds of player: "classic", "strong" or "human".
Seats matchSeats(const std::string& first, const std::string& second);

// The match as the options ask for it.
Program matchProgram(const CommandLine& options);
