#pragma once
// The strong player's search: iterative deepening negamax with alpha-beta (principal variation
// search) until its time is up, a transposition table on the position's 64-bit hash, moves chosen by
// the cells' threat scores and ordered by a bounded history table. Before it, a search for a forced
// win by continuous fours (VCF), then one by threes and fours for both sides: its own win is played,
// and against the opponent's only the root moves that stop it are searched. It plays for the side
// to move of the position it is given.
#include <chrono>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "game/strong/Position.h"
#include "game/strong/ThreatSearch.h"

namespace strong {

constexpr int WIN = 1000000;       // a five now; a win found n moves ahead scores WIN - n
constexpr int WIN_BOUND = WIN - 1000;

struct Limits {
    int budgetMs = 1000;   // the answer comes before this much time has passed
    int maxDepth = 40;     // plies of the main search
    std::int64_t maxNodes = 0;  // 0: no limit (fixed-node searches make tests repeatable)
};

struct Choice {
    int cell = NO_CELL;  // NO_CELL only on a full board
    int score = 0;
    int depth = 0;       // of the last completed iteration (0: decided before searching)
    bool forced = false; // a forced win (by fours, or by threes and fours) was found
    std::int64_t nodes = 0;
    double ms = 0;
};

class Searcher {
public:
    explicit Searcher(int tableMegabytes = 32);
    // Forgets what earlier searches learnt (a new game).
    void clear();
    // The move for the side to move. position is left as it was given.
    Choice choose(Position& position, const Limits& limits);
    // A forced win by fours for the side to move within maxMoves fours of its own: the first move,
    // or NO_CELL.
    int findFourWin(Position& position, int maxMoves);

private:
    struct Entry {
        std::uint64_t key = 0;
        int score = 0;
        std::int16_t move = NO_CELL;
        std::int8_t depth = -1;
        std::uint8_t bound = 0;
    };
    int search(Position& p, int depth, int alpha, int beta, int ply);
    int evaluate(const Position& p) const;
    void candidates(const Position& p, std::vector<int>& out, int limit) const;
    bool fourWin(Position& p, int attacker, int depth, int& first);
    void reward(int colour, int cell, int bonus);
    bool timeUp();
    ThreatLimits threatLimits(int share) const;
    bool threatStage(Position& p, std::vector<int>& rootMoves, Choice& choice);
    Entry& slot(std::uint64_t key) { return table_[key & (table_.size() - 1)]; }

    std::vector<Entry> table_;
    int history_[2][MAX_CELLS] = {};
    std::chrono::steady_clock::time_point start_, deadline_;
    std::int64_t nodes_ = 0, maxNodes_ = 0;
    std::int64_t vcfNodes_ = 0;
    bool stopped_ = false;
    std::vector<std::vector<int>> moveLists_;
    std::unordered_set<std::uint64_t> failed_;  // positions known to hold no win by fours
    ThreatSearch threats_;
};

}  // namespace strong
