#include "game/strong/Searcher.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "game/strong/TableSize.h"

namespace strong {
namespace {

constexpr int INFINITE = WIN + 1;
constexpr int MAX_PLY = 64;
constexpr int ROOT_WIDTH = 32;   // root moves kept after ordering
constexpr int INNER_WIDTH = 14;  // moves tried below the root
constexpr int VCF_DEPTH = 12;    // own fours in a row
constexpr int THREAT_MOVES = 10;  // own threes and fours in a threat sequence
constexpr std::int64_t VCF_NODES = 300000;
constexpr std::size_t LMR_FROM = 3;       // moves before this one are never reduced
constexpr std::size_t LMR_MORE_FROM = 6;  // from this one on, by two plies
constexpr int HISTORY_MAX = 16384;  // |history| stays below this
enum Bound : std::uint8_t { EXACT = 1, LOWER = 2, UPPER = 3 };

// Win scores are kept in the table relative to the position they belong to.
int toTable(int score, int ply) {
    if (score > WIN_BOUND) return score + ply;
    if (score < -WIN_BOUND) return score - ply;
    return score;
}
int fromTable(int score, int ply) {
    if (score > WIN_BOUND) return score - ply;
    if (score < -WIN_BOUND) return score + ply;
    return score;
}

int firstCell(const Position& p, bool (Position::*test)(int, int) const, int colour) {
    for (int cell = 0; cell < p.cells(); ++cell)
        if (p.at(cell) == 0 && (p.*test)(colour, cell)) return cell;
    return NO_CELL;
}

// A move that makes a four or an open three for the side to move, or stops one of the opponent's.
bool threatening(const Position& p, int me, int cell) {
    if (p.makesFour(me, cell) || p.makesFour(other(me), cell)) return true;
    for (int line = 0; line < 4; ++line)
        if (p.shape(me, cell, line) == OPEN_THREE || p.shape(other(me), cell, line) == OPEN_THREE) return true;
    return false;
}

}  // namespace

Searcher::Searcher(int tableMegabytes) {
    table_.resize(tableEntries(tableMegabytes, sizeof(Entry)));
    moveLists_.resize(MAX_PLY + 2);
}

void Searcher::clear() {
    std::fill(table_.begin(), table_.end(), Entry{});
    for (auto& colour : history_) std::fill(std::begin(colour), std::end(colour), 0);
    threats_.clear();
}

// Gravity towards the bound: a value near HISTORY_MAX moves little, so no cell's history runs away
// over a game, and moves that failed before the cutoff lose what the cutoff move gains.
void Searcher::reward(int colour, int cell, int bonus) {
    int& v = history_[colour - 1][cell];
    v += bonus - v * std::abs(bonus) / HISTORY_MAX;
}

bool Searcher::timeUp() {
    if (stopped_) return true;
    if (maxNodes_ > 0 && nodes_ + vcfNodes_ >= maxNodes_) stopped_ = true;
    else if (maxNodes_ == 0 && std::chrono::steady_clock::now() >= deadline_) stopped_ = true;
    return stopped_;
}

int Searcher::evaluate(const Position& p) const {
    const int me = p.toMove();
    // The side to move gets to use its chances first.
    return p.totalScore(me) * 6 / 5 - p.totalScore(other(me));
}

void Searcher::candidates(const Position& p, std::vector<int>& out, int limit) const {
    out.clear();
    const int me = p.toMove(), them = other(me);
    if (p.stones() == 0) {
        out.push_back(p.centre());
        return;
    }
    if (p.fiveCells(me) > 0) {
        out.push_back(firstCell(p, &Position::makesFive, me));
        return;
    }
    if (p.fiveCells(them) > 0) {  // their four: the one answer (two of them lose anyway)
        out.push_back(firstCell(p, &Position::makesFive, them));
        return;
    }
    const bool mustDefend = p.winningCells(them) > 0;  // they threaten an open four
    std::pair<int, int> scored[MAX_CELLS];
    int n = 0;
    for (int cell = 0; cell < p.cells(); ++cell) {
        if (!p.nearStones(cell)) continue;
        if (mustDefend && !p.makesFour(me, cell) && !p.makesFour(them, cell)) continue;
        scored[n++] = {-(p.cellScore(me, cell) * 5 / 4 + p.cellScore(them, cell)), cell};
    }
    // The shapes alone choose which moves are searched; history only orders the ones kept.
    const int kept = std::min(n, limit);
    std::partial_sort(scored, scored + kept, scored + n);
    for (int i = 0; i < kept; ++i) scored[i].first -= history_[me - 1][scored[i].second] / 8;
    std::stable_sort(scored, scored + kept);
    for (int i = 0; i < kept; ++i) out.push_back(scored[i].second);
    if (out.empty()) {  // nothing near any stone: any empty cell, the centre first
        for (int cell = 0; cell < p.cells() && out.empty(); ++cell)
            if (p.at((cell + p.centre()) % p.cells()) == 0) out.push_back((cell + p.centre()) % p.cells());
    }
}

int Searcher::search(Position& p, int depth, int alpha, int beta, int ply) {
    if ((++nodes_ & 1023) == 0) timeUp();
    if (stopped_) return 0;
    const int me = p.toMove(), them = other(me);
    if (p.fiveCells(me) > 0) return WIN - ply - 1;
    if (p.fiveCells(them) >= 2) return -(WIN - ply - 2);
    if (p.fiveCells(them) == 0 && p.winningCells(me) > 0) return WIN - ply - 3;
    if (p.stones() == p.cells()) return 0;
    const bool forced = p.fiveCells(them) == 1;
    if (forced) ++depth;  // the block is the only answer: it costs no depth
    if (depth <= 0 || ply >= MAX_PLY) return evaluate(p);

    const int alphaIn = alpha;
    int tableMove = NO_CELL;
    Entry& entry = slot(p.hash());
    if (entry.key == p.hash()) {
        tableMove = entry.move;
        if (entry.depth >= depth) {
            const int score = fromTable(entry.score, ply);
            if (entry.bound == EXACT) return score;
            if (entry.bound == LOWER && score >= beta) return score;
            if (entry.bound == UPPER && score <= alpha) return score;
        }
    }

    std::vector<int>& moves = moveLists_[ply];
    candidates(p, moves, INNER_WIDTH);
    if (tableMove != NO_CELL && p.at(tableMove) == 0) {
        auto it = std::find(moves.begin(), moves.end(), tableMove);
        if (it != moves.end()) std::rotate(moves.begin(), it, it + 1);
    }
    int best = -INFINITE, bestMove = moves.empty() ? NO_CELL : moves[0];
    const bool underThreat = forced || p.winningCells(them) > 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int move = moves[i];
        // Late quiet moves are searched less deep first, and fully only if they then look better.
        int reduction = 0;
        if (depth >= 3 && i >= LMR_FROM && !underThreat && !threatening(p, me, move))
            reduction = i >= LMR_MORE_FROM && depth >= 5 ? 2 : 1;
        p.play(move);
        int score;
        if (i == 0) {
            score = -search(p, depth - 1, -beta, -alpha, ply + 1);
        } else {
            score = -search(p, depth - 1 - reduction, -alpha - 1, -alpha, ply + 1);
            if (reduction > 0 && score > alpha) score = -search(p, depth - 1, -alpha - 1, -alpha, ply + 1);
            if (score > alpha && score < beta) score = -search(p, depth - 1, -beta, -alpha, ply + 1);
        }
        p.take(move);
        if (stopped_) return 0;
        if (score > best) {
            best = score;
            bestMove = move;
            if (score > alpha) alpha = score;
            if (alpha >= beta) {
                reward(me, move, depth * depth);
                for (std::size_t j = 0; j < i; ++j) reward(me, moves[j], -depth * depth);
                break;
            }
        }
    }
    if (moves.empty()) best = evaluate(p);
    entry.key = p.hash();
    entry.score = toTable(best, ply);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.move = static_cast<std::int16_t>(bestMove);
    entry.bound = best >= beta ? LOWER : best <= alphaIn ? UPPER : EXACT;
    return best;
}

bool Searcher::fourWin(Position& p, int attacker, int depth, int& first) {
    if ((++vcfNodes_ & 255) == 0) timeUp();
    if (stopped_ || vcfNodes_ > VCF_NODES) return false;
    const int defender = other(attacker);
    if (p.fiveCells(attacker) > 0) {
        first = firstCell(p, &Position::makesFive, attacker);
        return true;
    }
    if (p.fiveCells(defender) > 0) return false;
    if (p.winningCells(attacker) > 0) {
        first = firstCell(p, &Position::makesWin, attacker);
        return true;
    }
    if (depth == 0) return false;
    std::vector<std::pair<int, int>> fours;
    for (int cell = 0; cell < p.cells(); ++cell)
        if (p.at(cell) == 0 && p.makesFour(attacker, cell)) fours.emplace_back(-p.cellScore(attacker, cell), cell);
    std::sort(fours.begin(), fours.end());
    std::vector<int> blocks;
    for (const auto& [score, cell] : fours) {
        p.play(cell);
        blocks.clear();
        p.fiveCellsAround(attacker, cell, blocks);
        bool won = false;
        if (blocks.size() == 1 && !p.makesFive(defender, blocks[0])) {
            p.play(blocks[0]);
            int next;
            won = !failed_.count(p.hash()) && fourWin(p, attacker, depth - 1, next);
            if (!won && !stopped_) failed_.insert(p.hash());
            p.take(blocks[0]);
        }
        p.take(cell);
        if (won) {
            first = cell;
            return true;
        }
        if (stopped_) return false;
    }
    return false;
}

int Searcher::findFourWin(Position& position, int maxMoves) {
    failed_.clear();
    int first = NO_CELL;
    return fourWin(position, position.toMove(), maxMoves, first) ? first : NO_CELL;
}

// A share of the move's nodes or time for a threat search; the deadline is the one that counts
// when the search runs on the clock.
ThreatLimits Searcher::threatLimits(int share) const {
    ThreatLimits limits;
    limits.maxMoves = THREAT_MOVES;
    if (maxNodes_ > 0) {
        limits.maxNodes = maxNodes_ / share;
    } else {
        limits.maxNodes = 0;
        limits.deadline = start_ + (deadline_ - start_) / share;
    }
    return limits;
}

// Wins by threes and fours, before the main search: its own is played; against the opponent's (as
// if this side passed) only the moves that stop it stay at the root, unless none does.
bool Searcher::threatStage(Position& p, std::vector<int>& rootMoves, Choice& choice) {
    const int me = p.toMove(), them = other(me);
    const ThreatWin own = threats_.find(p, me, threatLimits(8));
    vcfNodes_ += own.nodes;
    if (own.cell != NO_CELL) {
        choice.cell = own.cell;
        choice.forced = true;
        choice.score = WIN - own.plies;
        return true;
    }
    const ThreatWin theirs = threats_.find(p, them, threatLimits(6));
    vcfNodes_ += theirs.nodes;
    if (theirs.cell == NO_CELL) return false;
    // A root move is dropped only when the opponent's win is shown to survive it: a counter-threat
    // far from their lines can hold as well as a block, and only trying the move shows it.
    ThreatLimits perMove = threatLimits(3);
    if (maxNodes_ > 0) perMove.maxNodes = maxNodes_ / 60;
    std::vector<int> kept;
    for (int move : rootMoves) {
        const bool holds = threats_.defends(p, them, move, perMove);
        vcfNodes_ += threats_.nodes();
        if (holds) kept.push_back(move);
    }
    if (kept.empty()) return false;  // lost against best play: the search picks the longest way
    rootMoves = kept;
    choice.cell = rootMoves.front();
    return rootMoves.size() == 1;
}

Choice Searcher::choose(Position& p, const Limits& limits) {
    start_ = std::chrono::steady_clock::now();
    deadline_ = start_ + std::chrono::milliseconds(std::max(1, limits.budgetMs));
    nodes_ = vcfNodes_ = 0;
    maxNodes_ = limits.maxNodes;
    // What cut off in the last move's searches says little about this one's.
    for (auto& colour : history_) std::fill(std::begin(colour), std::end(colour), 0);
    stopped_ = false;
    Choice choice;
    auto finish = [&] {
        choice.nodes = nodes_ + vcfNodes_;
        choice.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        return choice;
    };
    if (p.stones() == p.cells()) return finish();
    const int them = other(p.toMove());
    std::vector<int> rootMoves;
    candidates(p, rootMoves, ROOT_WIDTH);
    choice.cell = rootMoves.front();
    if (rootMoves.size() == 1) return finish();  // a five, a forced block, or an empty board
    if (p.fiveCells(them) == 0) {
        // The hunt for a win by fours gets a third of the time; the search gets the rest.
        deadline_ = start_ + (deadline_ - start_) / 3;
        const int win = findFourWin(p, VCF_DEPTH);
        deadline_ = start_ + std::chrono::milliseconds(std::max(1, limits.budgetMs));
        if (win != NO_CELL) {
            choice.cell = win;
            choice.forced = true;
            choice.score = WIN_BOUND;
            return finish();
        }
        stopped_ = false;
        if (maxNodes_ == 0 && std::chrono::steady_clock::now() >= deadline_) return finish();
        if (threatStage(p, rootMoves, choice)) return finish();
    }
    for (int depth = 1; depth <= limits.maxDepth; ++depth) {
        int alpha = -INFINITE, bestMove = NO_CELL, bestScore = -INFINITE;
        for (std::size_t i = 0; i < rootMoves.size(); ++i) {
            const int move = rootMoves[i];
            p.play(move);
            int score;
            if (i == 0) {
                score = -search(p, depth - 1, -INFINITE, -alpha, 1);
            } else {
                score = -search(p, depth - 1, -alpha - 1, -alpha, 1);
                if (!stopped_ && score > alpha) score = -search(p, depth - 1, -INFINITE, -alpha, 1);
            }
            p.take(move);
            if (stopped_) break;
            if (score > bestScore) {
                bestScore = score;
                bestMove = move;
                alpha = std::max(alpha, score);
            }
        }
        // A move that beat the fully searched first one is better even in an unfinished iteration.
        if (bestMove != NO_CELL) {
            choice.cell = bestMove;
            if (!stopped_) {
                choice.score = bestScore;
                choice.depth = depth;
            }
            auto it = std::find(rootMoves.begin(), rootMoves.end(), bestMove);
            std::rotate(rootMoves.begin(), it, it + 1);
        }
        if (stopped_ || bestScore > WIN_BOUND || bestScore < -WIN_BOUND) break;
        // Otherwise the next depth, until the time is up: in an unfinished one a move that beats
        // the first is still worth having.
    }
    return finish();
}

}  // namespace strong
