// Plays games between two contestants and reports how each side did.
//
//   velmora-arena [options] FIRST SECOND
//
// FIRST and SECOND are "classic", "strong", "random" (built in) or a command that starts a Gomocup
// brain. Every opening is played twice, each contestant taking the first colour once.
//   --openings FILE   three-stone (any number) openings, "x,y x,y x,y" a line (default: the centre
//                     stone alone)
//   --games N         games in all (default: two per opening)
//   --ms MS           time per move (default 1000); --tolerance MS over it before a time loss (1000)
//   --record FILE     each game as a line of moves; --sgf FILE each game as SGF
//   --quiet           no line per game
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/brain/Arena.h"

namespace {

const char USAGE[] =
    "usage: velmora-arena [--openings FILE] [--games N] [--ms MS] [--tolerance MS] [--record FILE] [--sgf FILE]\n"
    "                     [--quiet] FIRST SECOND   (classic, strong, random or a brain command)\n";

struct Tally {
    int wins = 0, losses = 0, draws = 0, illegal = 0, timeouts = 0, crashes = 0, moves = 0;
    double longest = 0, total = 0;
};

bool number(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string openingsFile, recordFile, sgfFile;
    int games = -1, ms = 1000, tolerance = 1000;
    bool quiet = false, bad = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--openings" && hasValue) openingsFile = argv[++i];
        else if (arg == "--record" && hasValue) recordFile = argv[++i];
        else if (arg == "--sgf" && hasValue) sgfFile = argv[++i];
        else if (arg == "--games" && hasValue && number(argv[i + 1], games)) ++i;
        else if (arg == "--ms" && hasValue && number(argv[i + 1], ms) && ms > 0) ++i;
        else if (arg == "--tolerance" && hasValue && number(argv[i + 1], tolerance)) ++i;
        else if (arg == "--quiet") quiet = true;
        else if (arg.rfind("--", 0) != 0) names.push_back(arg);
        else bad = true;
    }
    if (bad || names.size() != 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::vector<brain::Opening> openings;
    if (!openingsFile.empty()) {
        std::ifstream in(openingsFile);
        std::string error;
        if (!in) error = "cannot read";
        if (!in || !brain::readOpenings(in, openings, error) || openings.empty()) {
            std::fprintf(stderr, "velmora-arena: %s: %s\n", openingsFile.c_str(), error.empty() ? "no openings" : error.c_str());
            return 2;
        }
    } else {
        openings.push_back({{7 * 15 + 7}});
    }
    if (games < 0) games = static_cast<int>(openings.size()) * 2;
    std::ofstream record, sgf;
    if (!recordFile.empty()) record.open(recordFile);
    if (!sgfFile.empty()) sgf.open(sgfFile);

    Tally tally[2];
    // Made once: a built-in player's tables are not set up on any game's clock (brains start anew each game).
    std::unique_ptr<brain::Contestant> contestants[2] = {brain::makeContestant(names[0], 1),
                                                          brain::makeContestant(names[1], 2)};
    for (int g = 0; g < games; ++g) {
        const brain::Opening& opening = openings[(g / 2) % openings.size()];
        const int firstSide = g % 2;  // contestant 0 takes the first colour in even games
        const brain::GameResult game =
            brain::playGame(*contestants[firstSide], *contestants[1 - firstSide], opening, ms, tolerance);
        for (int colour = 1; colour <= 2; ++colour) {
            Tally& t = tally[colour == 1 ? firstSide : 1 - firstSide];
            t.longest = std::max(t.longest, game.longestMs[colour - 1]);
            t.total += game.totalMs[colour - 1];
            t.moves += game.movesMade[colour - 1];
            if (game.winner == 0) ++t.draws;
            else if (game.winner == colour) ++t.wins;
            else {
                ++t.losses;
                if (game.ending == brain::Ending::ILLEGAL || game.ending == brain::Ending::GARBAGE) ++t.illegal;
                if (game.ending == brain::Ending::TIMEOUT) ++t.timeouts;
                if (game.ending == brain::Ending::CRASH) ++t.crashes;
            }
        }
        const std::string line = brain::gameLine(game, names[firstSide], names[1 - firstSide]);
        if (!quiet) {
            std::printf("game %d: %s\n", g + 1, line.substr(line.find(';') + 2).c_str());
            std::fflush(stdout);
        }
        if (record) record << line << "\n";
        if (sgf) sgf << brain::gameSgf(game, names[firstSide], names[1 - firstSide]) << "\n";
    }
    std::printf("%d games, %d ms a move\n", games, ms);
    std::printf("%-24s %5s %6s %5s %7s %8s %7s %11s %8s\n", "side", "wins", "losses", "draws", "illegal", "timeouts",
                "crashes", "longest_ms", "mean_ms");
    for (int s = 0; s < 2; ++s) {
        const Tally& t = tally[s];
        std::printf("%-24.24s %5d %6d %5d %7d %8d %7d %11.1f %8.1f\n", names[s].c_str(), t.wins, t.losses, t.draws,
                    t.illegal, t.timeouts, t.crashes, t.longest, t.moves ? t.total / t.moves : 0.0);
    }
    return 0;
}
