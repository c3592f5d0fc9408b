#pragma once
// The program's options:
//   velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] [--player2 KIND]
//           [--no-dialog] [--help]
#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* COMMAND_LINE_USAGE =
    "usage: velmora [--seed N] [--move-interval MS] [--screenshot FILE] [--player1 KIND] [--player2 KIND]\n"
    "               [--no-dialog] [--help]\n"
    "  --seed N            play the match of velmora-match --seed N (default: seeded from the clock)\n"
    "  --move-interval MS  milliseconds from one move to the next (default 500; 0: one move per frame)\n"
    "  --screenshot FILE   no window and no dialog: play the match offscreen, write its last frame to\n"
    "                      FILE as PNG and end (moves as fast as frames come unless --move-interval)\n"
    "  --player1 KIND      who moves first: classic (the default), strong or human (mouse or keyboard)\n"
    "  --player2 KIND      who moves second: classic (the default), strong or human\n"
    "  --no-dialog         take the configuration's defaults without asking (the dialog needs someone\n"
    "                      to answer it: use this on a virtual X server)\n"
    "  --help              this text\n";

struct CommandLine {
    static constexpr int defaultMoveInterval = 500;

    // Stands in for the calendar time the players seed their openings from.
    std::optional<std::int64_t> seed;
    // Milliseconds from one move to the next; 0: one move per frame.
    int moveInterval = defaultMoveInterval;
    // Where the offscreen run writes its picture; empty: the match runs in a window.
    std::string screenshot;
    // The configuration's defaults are taken without showing the dialog (always so offscreen).
    bool noDialog = false;
    // Who plays first and second: "classic", "strong" or "human".
    std::string players[2] = {"classic", "classic"};
    bool help = false;
};

// The options given; nothing, with what is wrong in `problem`, when the line holds anything else.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& problem);
