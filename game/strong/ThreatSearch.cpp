#include "game/strong/ThreatSearch.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/strong/TableSize.h"

namespace strong {
namespace {

constexpr int MAX_PLY = 160;
constexpr std::int8_t FAILED_ALWAYS = 127;
constexpr int MAX_MOVES = 100;  // depths are kept in 8 bits
constexpr int LINE_ROW[4] = {1, 0, 1, 1};
constexpr int LINE_COL[4] = {0, 1, 1, -1};

using Scored = std::pair<int, int>;  // minus the score, then the cell: sorts best first

void sortedCells(Scored* scored, int n, std::vector<int>& out) {
    std::sort(scored, scored + n);
    out.clear();
    for (int i = 0; i < n; ++i) out.push_back(scored[i].second);
}

// A cell where colour makes five: on the lines through its last move when there is one, since a
// new four lies there.
int fiveCellNear(const Position& p, int colour, int lastMove) {
    if (lastMove != NO_CELL) {
        const int size = p.size(), row = lastMove / size, col = lastMove % size, far = reach(p.exactFive());
        for (int line = 0; line < 4; ++line)
            for (int k = -far; k <= far; ++k) {
                const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
                if (k != 0 && p.inside(r, c) && p.at(r * size + c) == 0 && p.shape(colour, r * size + c, line) == FIVE)
                    return r * size + c;
            }
    }
    for (int cell = 0; cell < p.cells(); ++cell)
        if (p.at(cell) == 0 && p.makesFive(colour, cell)) return cell;
    return NO_CELL;
}

// A closed three on line wins a cell only where it meets a four of another line: its cell of two
// fours is one of the colour's four cells already.
bool crossesAFour(const Position& p, int colour, int cell, int line) {
    const int size = p.size(), row = cell / size, col = cell % size, far = reach(p.exactFive());
    for (int k = -far; k <= far; ++k) {
        const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
        if (k == 0 || !p.inside(r, c) || p.at(r * size + c) != 0) continue;
        for (int other = 0; other < 4; ++other)
            if (other != line && p.shape(colour, r * size + c, other) >= FOUR) return true;
    }
    return false;
}

int firstWinningCell(const Position& p, int colour) {
    for (int cell = 0; cell < p.cells(); ++cell)
        if (p.at(cell) == 0 && p.makesWin(colour, cell)) return cell;
    return NO_CELL;
}

}  // namespace

ThreatSearch::ThreatSearch(int tableMegabytes) {
    table_.resize(tableEntries(tableMegabytes, sizeof(Entry)));
    lists_.resize(MAX_PLY + 2);
}

void ThreatSearch::clear() { std::fill(table_.begin(), table_.end(), Entry{}); }

void ThreatSearch::start(const Position& p, int attacker, const ThreatLimits& limits) {
    // The hash keys are per cell number, so another board or rule would read wrong entries.
    if (p.size() != tableSize_ || p.exactFive() != tableExactFive_) {
        clear();
        tableSize_ = p.size();
        tableExactFive_ = p.exactFive();
    }
    attacker_ = attacker;
    defender_ = other(attacker);
    nodes_ = 0;
    maxNodes_ = limits.maxNodes;
    deadline_ = limits.deadline;
    depthCuts_ = 0;
    stopped_ = std::chrono::steady_clock::now() >= deadline_;
}

bool ThreatSearch::limitHit() {
    if (stopped_) return true;
    if (maxNodes_ > 0 && nodes_ >= maxNodes_) stopped_ = true;
    else if ((nodes_ & 255) == 0 && std::chrono::steady_clock::now() >= deadline_) stopped_ = true;
    return stopped_;
}

ThreatWin ThreatSearch::find(Position& position, int attacker, const ThreatLimits& limits) {
    start(position, attacker, limits);
    const int mover = position.toMove();
    position.setToMove(attacker);
    const ThreatWin win = run(position, limits);
    position.setToMove(mover);
    return win;
}

bool ThreatSearch::defends(Position& position, int attacker, int cell, const ThreatLimits& limits) {
    start(position, attacker, limits);
    return testDefence(position, cell, limits);
}

bool ThreatSearch::testDefence(Position& p, int cell, const ThreatLimits& limits) {
    if (p.makesFive(defender_, cell)) return true;
    const int mover = p.toMove();
    p.setToMove(defender_);
    p.play(cell);
    const ThreatWin win = run(p, limits);
    p.take(cell);
    p.setToMove(mover);
    return win.cell == NO_CELL;
}

std::vector<int> ThreatSearch::refutations(Position& position, int attacker, const ThreatLimits& limits) {
    const ThreatWin threat = find(position, attacker, limits);
    if (threat.cell == NO_CELL) return {};
    const int defender = other(attacker);
    Scored scored[MAX_CELLS];
    int n = 0;
    for (int cell = 0; cell < position.cells(); ++cell) {
        if (position.at(cell) != 0) continue;
        bool relevant = false;
        for (int line = 0; line < 4 && !relevant; ++line)
            relevant = position.shape(attacker, cell, line) != NONE || position.shape(defender, cell, line) >= THREE;
        if (relevant) scored[n++] = {-(position.cellScore(attacker, cell) + position.cellScore(defender, cell)), cell};
    }
    std::vector<int> candidates, out;
    sortedCells(scored, n, candidates);
    // Most defences leave the win as it was: its moves are tried first, from its depth on. A win
    // the defence makes shorter is still found at that depth.
    const int depth = foundDepth_;
    const int mover = position.toMove();
    position.setToMove(defender);
    const std::uint64_t before = position.hash();
    position.setToMove(attacker);
    const std::uint64_t side = position.hash() ^ before;
    position.setToMove(defender);
    for (int cell : candidates) {
        start(position, attacker, limits);
        position.play(cell);
        defenceKey_ = position.hash() ^ before ^ side;
        position.take(cell);
        fromDepth_ = depth;
        if (testDefence(position, cell, limits)) out.push_back(cell);
    }
    defenceKey_ = 0;
    fromDepth_ = 1;
    position.setToMove(mover);
    return out;
}

std::vector<int> ThreatSearch::defences(const Position& position, int attacker) {
    attacker_ = attacker;
    defender_ = other(attacker);
    std::vector<int> out;
    const int five = fiveCellNear(position, defender_, NO_CELL);
    if (five != NO_CELL) return {five};
    collectDefences(position, NO_CELL, out);
    return out;
}

ThreatWin ThreatSearch::run(Position& p, const ThreatLimits& limits) {
    ThreatWin win;
    // Deeper by one move at a time: short wins come first and most failures are found cheaply.
    const int maxMoves = std::min(limits.maxMoves, MAX_MOVES);
    for (int depth = std::min(fromDepth_, maxMoves); depth <= maxMoves; ++depth) {
        const std::int64_t cutsBefore = depthCuts_;
        int move = NO_CELL, plies = 0;
        if (attack(p, depth, 0, NO_CELL, move, plies)) {
            win.cell = move;
            win.plies = plies;
            foundDepth_ = depth;
            break;
        }
        if (stopped_) {
            win.complete = false;
            break;
        }
        if (depthCuts_ == cutsBefore) break;  // nothing was cut by the depth: more would not help
    }
    win.nodes = nodes_;
    return win;
}

// Attacker to move. lastDefence: the defender's move just played, where its new four would be.
bool ThreatSearch::attack(Position& p, int depth, int ply, int lastDefence, int& move, int& plies) {
    ++nodes_;
    if (limitHit()) return false;
    const int a = attacker_, d = defender_;
    if (p.fiveCells(a) > 0) {
        move = fiveCellNear(p, a, NO_CELL);
        plies = 1;
        return true;
    }
    const int theirFives = p.fiveCells(d);
    if (theirFives >= 2) return false;
    if (theirFives == 0 && p.winningCells(a) > 0) {  // an open four or two fours: one block cannot stop it
        move = firstWinningCell(p, a);
        plies = 3;
        return true;
    }
    if (ply >= MAX_PLY || (theirFives == 0 && depth == 0)) {
        ++depthCuts_;
        return false;
    }
    const std::uint64_t key = p.hash();
    {
        const Entry& e = slot(key);
        if (e.key == key) {
            if (e.proven >= 0 && e.proven <= depth) {
                move = e.move;
                plies = e.plies;
                return true;
            }
            if (e.failed >= depth) {
                if (e.failed != FAILED_ALWAYS) ++depthCuts_;
                return false;
            }
        }
    }
    const std::int64_t cutsBefore = depthCuts_;
    int bestMove = NO_CELL, bestPlies = 0;
    if (theirFives == 1) {
        // Their four: the block is the only move, and it costs none of the depth.
        const int block = fiveCellNear(p, d, lastDefence);
        int childPlies = 0;
        p.play(block);
        const bool won = defend(p, depth, ply + 1, block, childPlies);
        p.take(block);
        if (won) {
            bestMove = block;
            bestPlies = childPlies + 1;
        }
    } else {
        std::vector<int>& moves = lists_[ply];
        threats(p, moves);
        if (defenceKey_ != 0) {
            const Entry& before = slot(key ^ defenceKey_);
            if (before.key == (key ^ defenceKey_) && before.proven >= 0) {
                auto it = std::find(moves.begin(), moves.end(), static_cast<int>(before.move));
                if (it != moves.end()) std::rotate(moves.begin(), it, it + 1);
            }
        }
        for (const int m : moves) {
            int childPlies = 0;
            p.play(m);
            const bool won = defend(p, depth - 1, ply + 1, m, childPlies);
            p.take(m);
            if (won) {
                bestMove = m;
                bestPlies = childPlies + 1;
                break;
            }
            if (stopped_) break;
        }
    }
    Entry& e = slot(key);
    if (e.key != key) e = Entry{key};
    if (bestMove != NO_CELL) {
        if (e.proven < 0 || depth < e.proven) {
            e.proven = static_cast<std::int8_t>(depth);
            e.move = static_cast<std::int16_t>(bestMove);
            e.plies = static_cast<std::int16_t>(bestPlies);
        }
        move = bestMove;
        plies = bestPlies;
        return true;
    }
    if (stopped_) return false;
    e.failed = depthCuts_ == cutsBefore ? FAILED_ALWAYS : std::max<std::int8_t>(e.failed, static_cast<std::int8_t>(depth));
    return false;
}

// Defender to move after the attacker's move lastAttack. True when every defence loses.
bool ThreatSearch::defend(Position& p, int depth, int ply, int lastAttack, int& plies) {
    ++nodes_;
    if (limitHit()) return false;
    const int a = attacker_, d = defender_;
    if (p.fiveCells(d) > 0) return false;
    if (p.fiveCells(a) >= 2) {
        plies = 2;
        return true;
    }
    if (p.fiveCells(a) == 0 && p.winningCells(a) == 0) return false;  // no threat: the defender is free
    std::vector<int>& moves = lists_[ply];
    collectDefences(p, lastAttack, moves);
    plies = moves.empty() ? 4 : 0;  // no defence: any move, the open four, any move, five
    for (const int m : moves) {
        int childMove = NO_CELL, childPlies = 0;
        p.play(m);
        const bool won = attack(p, depth, ply + 1, m, childMove, childPlies);
        p.take(m);
        if (!won) return false;
        plies = std::max(plies, childPlies + 1);
    }
    return true;
}

// The attacker's threats: its fours, and the moves after which it has a winning cell (an open three,
// split or not, or a three that meets another in a cell of two fours). Best scored first.
void ThreatSearch::threats(Position& p, std::vector<int>& out) {
    const int a = attacker_;
    Scored scored[MAX_CELLS];
    int n = 0;
    for (int cell = 0; cell < p.cells(); ++cell) {
        if (p.at(cell) != 0) continue;
        if (!p.makesFour(a, cell)) {
            bool open = false, crossing = false;
            for (int line = 0; line < 4; ++line) {
                const Shape s = p.shape(a, cell, line);
                open = open || s == OPEN_THREE;
                crossing = crossing || (s == THREE && crossesAFour(p, a, cell, line));
            }
            if (!open) {
                if (!crossing) continue;
                p.play(cell);
                const bool threat = p.winningCells(a) > 0;
                p.take(cell);
                if (!threat) continue;
            }
        }
        scored[n++] = {-p.cellScore(a, cell), cell};
    }
    sortedCells(scored, n, out);
}

// The line (0-3) on which the offset (dr, dc) lies, or -1; the distance is the larger of the two.
int lineOf(int dr, int dc) {
    if (dc == 0) return 0;
    if (dr == 0) return 1;
    if (dr == dc) return 2;
    if (dr == -dc) return 3;
    return -1;
}

// The shape colour would have on the cell's line with a stone of the other colour on block: the
// line read as the position reads it, that one cell taken.
Shape shapeWithBlock(const Position& p, const Shape* table, int colour, int cell, int line, int block) {
    const int size = p.size(), row = cell / size, col = cell % size, far = reach(p.exactFive());
    int key = 0, weight = 1;
    for (int k = -far; k <= far; ++k) {
        if (k == 0) continue;
        const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
        int v = 2;
        if (p.inside(r, c) && r * size + c != block) {
            const int stone = p.at(r * size + c);
            v = stone == 0 ? 0 : stone == colour ? 1 : 2;
        }
        key += v * weight;
        weight *= 3;
    }
    return table[key];
}

// Whether colour's winning cell (an open four or two fours) stays one with a stone of the other
// colour on block. A stone changes the cell's shape only on the line through both, within reach.
bool staysWinning(const Position& p, const Shape* table, int colour, int cell, int block) {
    if (cell == block) return false;
    const int size = p.size(), dr = block / size - cell / size, dc = block % size - cell % size;
    const int line = std::max(std::abs(dr), std::abs(dc)) <= reach(p.exactFive()) ? lineOf(dr, dc) : -1;
    int fours = 0;
    for (int l = 0; l < 4; ++l) {
        const Shape s = l == line ? shapeWithBlock(p, table, colour, cell, l, block) : p.shape(colour, cell, l);
        if (s == OPEN_FOUR) return true;
        fours += s == FOUR;
    }
    return fours >= 2;
}

// Defender to move, the attacker threatening. Against a four: its block. Against a three (a winning
// cell of the attacker's): every four of the defender's, and every cell after which the attacker has
// no winning cell left; such a cell is that winning cell or lies within the rule's reach on one of
// its lines that make a four, since a stone anywhere else leaves those fours as they are.
void ThreatSearch::collectDefences(const Position& p, int lastAttack, std::vector<int>& out) {
    const int a = attacker_, d = defender_;
    out.clear();
    if (p.fiveCells(a) > 0) {
        if (p.fiveCells(a) == 1) out.push_back(fiveCellNear(p, a, lastAttack));
        return;
    }
    if (p.winningCells(a) == 0) return;
    Scored scored[MAX_CELLS];
    int n = 0;
    std::uint8_t taken[MAX_CELLS] = {};
    auto add = [&](int cell) {
        taken[cell] = 1;
        scored[n++] = {-(p.cellScore(d, cell) + p.cellScore(a, cell)), cell};
    };
    int winning[MAX_CELLS], wins = 0;
    for (int cell = 0; cell < p.cells(); ++cell) {
        if (p.at(cell) != 0) continue;
        if (p.makesFour(d, cell)) add(cell);
        if (p.makesWin(a, cell)) winning[wins++] = cell;
    }
    // D stones only take cells from the attacker's lines, so no new winning cell can appear: a
    // cell stops the threat when every winning cell stops being one.
    const Shape* table = lineShapes(p.exactFive());
    auto tryStop = [&](int cell) {
        if (p.at(cell) != 0 || taken[cell]) return;
        for (int i = 0; i < wins; ++i)
            if (staysWinning(p, table, a, winning[i], cell)) return;
        add(cell);
    };
    const int first = winning[0];
    tryStop(first);
    const int size = p.size(), row = first / size, col = first % size, far = reach(p.exactFive());
    for (int line = 0; line < 4; ++line) {
        if (p.shape(a, first, line) < FOUR) continue;  // only a line that gives it a four makes it win
        for (int k = -far; k <= far; ++k) {
            const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
            if (k != 0 && p.inside(r, c)) tryStop(r * size + c);
        }
    }
    sortedCells(scored, n, out);
}

}  // namespace strong
