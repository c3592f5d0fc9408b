#pragma once
// The games of a match between two contestants, played on worker threads and handed back in the order
// of a serial run. Game g plays opening (g / 2) modulo the number of openings; the first contestant
// takes the first colour in even games, the second in odd ones, so games 2k and 2k + 1 are a pair
// from one opening with the colours swapped. Whatever the number of threads, the games handed back
// are the same (the built-in random player is seeded by game), and a stop ends the match after the
// game that asked for it: games already begun after it are cut short and dropped.
#include <functional>
#include <string>
#include <vector>

#include "tools/arena/Arena.h"

namespace brain {

struct MatchPlan {
    std::string contestants[2];  // built-in kinds or brain commands
    int msPerMove[2] = {1000, 1000};
    int toleranceMs = 1000;
    std::vector<Opening> openings;  // at least one
    int games = 0;
    int jobs = 1;  // games played at once
};

struct PlayedGame {
    int index = 0;      // 0-based
    int opening = 0;    // index into the plan's openings
    int firstSide = 0;  // the contestant (0 or 1) with the first colour
    GameResult result;
};

// Calls onGame for games 0, 1, 2, ... in order from the calling thread; onGame returns false to end
// the match there. Returns the number of games handed over.
int playMatch(const MatchPlan& plan, const std::function<bool(const PlayedGame&)>& onGame);

}  // namespace brain
