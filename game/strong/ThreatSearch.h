#pragma once
// Forced wins by threats: a sequence of the attacker's fours and open threes (moves after which it
// has a cell that would make an open four or two fours) that wins against every defence. After a
// four the defender may only block; after a three it may play any cell that leaves the attacker
// without such a cell, or any four of its own, which the attacker must block before it goes on. A
// five of the defender's refutes. Proven and failed positions are remembered by hash with the depth
// they were searched to, so asking again, or one move later, costs little.
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/strong/Position.h"

namespace strong {

struct ThreatLimits {
    int maxMoves = 10;               // the attacker's own threats; its blocks of counter-fours are free
    std::int64_t maxNodes = 200000;  // per question; 0: no limit
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct ThreatWin {
    int cell = NO_CELL;    // the attacker's first move of a win; NO_CELL: none found
    int plies = 0;         // moves of both sides up to the five, against the longest defence
    bool complete = true;  // false: a limit stopped the search, so "none" proves nothing
    std::int64_t nodes = 0;
};

class ThreatSearch {
public:
    explicit ThreatSearch(int tableMegabytes = 8);
    // Forgets the proven and failed positions (a new game or another rule).
    void clear();

    // Does attacker win by threats? With the defender to move, the question is what the attacker
    // threatens: as if the defender passed. position is given back as it came.
    ThreatWin find(Position& position, int attacker, const ThreatLimits& limits = {});

    // Does the defender's move on cell (played as its move, whoever is to move) leave the attacker
    // without a win? A search cut short by a limit counts as a defence: nothing shows that it loses.
    bool defends(Position& position, int attacker, int cell, const ThreatLimits& limits = {});
    // The defender's moves that defend, of every cell where a stone would touch a line of the
    // attacker's or make a three or more of the defender's. Empty when the attacker has no win to
    // stop, or when nothing stops it: ask find() first. The node limit applies to each cell, the
    // deadline to them all.
    std::vector<int> refutations(Position& position, int attacker, const ThreatLimits& limits = {});

    // Right after the attacker's threat, the defender's moves that do not lose at once: the block
    // of a four; against a three the cells that stop it and every four of the defender's. A five
    // of the defender's, if it has one, alone. Empty when no move holds or nothing is threatened.
    std::vector<int> defences(const Position& position, int attacker);

    std::int64_t nodes() const { return nodes_; }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::int16_t move = NO_CELL;
        std::int16_t plies = 0;
        std::int8_t proven = -1;  // a win within this many moves (-1: none known)
        std::int8_t failed = -1;  // no win within this many moves (FAILED_ALWAYS: none at all)
    };
    bool attack(Position& p, int depth, int ply, int lastDefence, int& move, int& plies);
    bool defend(Position& p, int depth, int ply, int lastAttack, int& plies);
    void threats(Position& p, std::vector<int>& out);
    void collectDefences(const Position& p, int lastAttack, std::vector<int>& out);
    ThreatWin run(Position& p, const ThreatLimits& limits);
    bool testDefence(Position& p, int cell, const ThreatLimits& limits);
    void start(const Position& p, int attacker, const ThreatLimits& limits);
    bool limitHit();
    Entry& slot(std::uint64_t key) { return table_[key & (table_.size() - 1)]; }

    std::vector<Entry> table_;
    std::vector<std::vector<int>> lists_;  // move lists by ply
    int tableSize_ = 0;  // the board and rule the table's entries belong to
    bool tableExactFive_ = false;
    int attacker_ = 1, defender_ = 2;
    // While testing a defence: the hash of its stone. A position's hash with it flipped is the same
    // position without the defence, whose proven move is tried first.
    std::uint64_t defenceKey_ = 0;
    int fromDepth_ = 1;   // where the deepening starts (the depth of the win being tested)
    int foundDepth_ = 0;  // the depth at which the last win was found
    std::int64_t nodes_ = 0, maxNodes_ = 0;
    std::int64_t depthCuts_ = 0;  // failures that more depth might turn into wins
    std::chrono::steady_clock::time_point deadline_;
    bool stopped_ = false;
};

}  // namespace strong
