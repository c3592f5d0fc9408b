#pragma once
// The program's options:
//   velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] [--player2 KIND]
//           [--level MS] [--save FILE] [--load FILE] [--no-dialog] [--help]
#include <cstdint>
#include <optional>
#include <string>

#include "app/SharedOptions.h"

inline constexpr const char* COMMAND_LINE_USAGE =
    "usage: velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] [--player2 KIND]\n"
    "               [--level MS] [--save FILE] [--load FILE] [--no-dialog] [--help]\n"
    "  --seed N            play the match of velmora-match --seed N (default: seeded from the clock)\n"
    "  --move-interval MS  milliseconds from one move to the next (default 500; 0: one move per frame)\n"
    "  --screenshot FILE   no window and no dialog: play the match offscreen, write its last frame to\n"
    "                      FILE as PNG and end (moves as fast as frames come unless --move-interval)\n"
    "  --player1 KIND      who moves first: classic (the default), strong, strong:MS (MS milliseconds a\n"
    "                      move), human (mouse or keyboard) or brain:COMMAND (a Gomocup brain)\n"
    "  --player2 KIND      who moves second, the same kinds\n"
    "  --level MS          milliseconds a move for strong players and brains (default 1000)\n"
    "  --save FILE         write the game to FILE (SGF) after every move\n"
    "  --load FILE         start from the game in FILE (SGF), the side to move next on turn\n"
    "  --no-dialog         take the configuration's defaults without asking (the dialog needs someone\n"
    "                      to answer it: use this on a virtual X server)\n"
    "  --help              this text\n";

// The shared options (--screenshot, --no-dialog, --help) with the match's own.
struct CommandLine : SharedOptions {
    static constexpr int defaultMoveInterval = 500;

    // Stands in for the calendar time the players seed their openings from.
    std::optional<std::int64_t> seed;
    // Milliseconds from one move to the next; 0: one move per frame.
    int moveInterval = defaultMoveInterval;
    // Who plays first and second: "classic", "strong", "strong:MS", "human" or "brain:COMMAND".
    std::string players[2] = {"classic", "classic"};
    // Milliseconds a move for strong players and brains without their own; 0: not given.
    int level = 0;
    // Where the game is written after every move, and the record it starts from; empty: none.
    std::string save, load;
};

// The options given; nothing, with what is wrong in `problem`, when the line holds anything else.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& problem);
