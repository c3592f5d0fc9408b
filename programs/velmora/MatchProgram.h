#pragma once
// The match as a program: its design seeded and paced as the description says, and its picture ready
// once the result shows.
#include <string>

#include "app/Program.h"
#include "core/CommandLine.h"
#include "game/Design.h"

class iContext;
class iDesign;

// The match's design for this description: the seed stands in for calendar time, the move interval
// paces the moves.
iDesign* createMatchDesign(iContext* context, const Program& program);
// The same with these players.
iDesign* createMatchDesign(iContext* context, const Program& program, const Seats& seats);

// The strong player's time for a move in the window, in milliseconds (it holds the frame meanwhile).
inline constexpr int strongMsPerMove = 1000;
// The seats for two kinds of player: "classic", "strong" or "human".
Seats matchSeats(const std::string& first, const std::string& second);

// The match as the options ask for it.
Program matchProgram(const CommandLine& options);
