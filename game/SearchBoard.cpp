#include "game/SearchBoard.h"

#include <algorithm>

#include "game/Evaluate.h"

using searchLayout::GEOMETRY;

SearchBoard::SearchBoard(const int cells[]) {
    cells_.fill(GUARD);
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const int index = at(row, col);
            cells_[index] = cells[cellOf(row, col)];
            if (cells_[index] != 0) {
                flipMasks(index, cells_[index]);
                ++stones_;
            }
        }
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            if (cells_[at(row, col)] == 0)
                for (int c = 0; c < 2; ++c) measure(at(row, col), c);
}

void SearchBoard::measure(int index, int c) {
    const searchLayout::Geometry& g = GEOMETRY[index];
    // Three stones on both sides would read as 7; the cap makes that 4.
    for (int line = 0; line < 4; ++line)
        lengths_[c][index][line] = static_cast<std::uint8_t>(
            std::min(4, searchLayout::nearLength(masks_[c][line][g.line[line]], g.shift[line])));
    longest_[c][index] = *std::max_element(lengths_[c][index], lengths_[c][index] + 4);
    joinSets(index, c);
}

void SearchBoard::remeasure(int index, int c, int line) {
    const searchLayout::Geometry& g = GEOMETRY[index];
    std::uint8_t* lengths = lengths_[c][index];
    const auto length = static_cast<std::uint8_t>(
        std::min(4, searchLayout::nearLength(masks_[c][line][g.line[line]], g.shift[line])));
    if (lengths[line] == length) return;
    lengths[line] = length;
    const std::uint8_t longest = std::max(std::max(lengths[0], lengths[1]), std::max(lengths[2], lengths[3]));
    // The sets depend only on the maximum: lengths 3, 2, 1, 1 turning into 3, 3, 1, 1 leave them
    // untouched.
    if (longest == longest_[c][index]) return;
    longest_[c][index] = longest;
    joinSets(index, c);
}

void SearchBoard::joinSets(int index, int c) {
    const std::uint64_t bit = std::uint64_t{1} << (index & 63);
    // A longest line of 3 sets the cell's bit for n = 2 and 3 and clears it for 4, so growth and
    // shrinkage take the same path.
    for (int n = 2; n <= 4; ++n) {
        std::uint64_t& word = reach_[c][n - 1][index >> 6];
        word = longest_[c][index] >= n ? word | bit : word & ~bit;
    }
}

// An empty cell's line through the stone changes only when nothing but stones of the same value lie
// between them, within the three cells its window sees: per direction, the first cell past the run.
void SearchBoard::remeasureAround(int index, int value) {
    const int c = colour(value);
    for (int line = 0; line < 4; ++line)
        for (int step : {-searchLayout::LINE_OFFSETS[line], searchLayout::LINE_OFFSETS[line]}) {
            // GUARD equals neither stone, so the walk stops at the border at the latest. With
            // three equal stones in between, distance is 4 and the cell is skipped: those three
            // already give it the capped length 4.
            int near = index + step, distance = 1;
            for (; cells_[near] == value; near += step) ++distance;
            if (distance <= REACH && cells_[near] == 0) remeasure(near, c, line);
        }
}

// Clears the cell for both stone values, so nextCell cannot offer an occupied cell.
void SearchBoard::leaveSets(int index) {
    const std::uint64_t bit = ~(std::uint64_t{1} << (index & 63));
    for (auto& sets : reach_)
        for (CellSet& set : sets) set[index >> 6] &= bit;
}

void SearchBoard::put(int index, int value) {
    putLight(index, value);
    leaveSets(index);
    remeasureAround(index, value);
}

void SearchBoard::take(int index) {
    // Read before takeLight empties the cell; the remeasuring needs to know which stone left.
    const int value = cells_[index];
    takeLight(index);
    remeasureAround(index, value);
    // Nothing remeasures an occupied cell, and the board is back as it was when the stone came: the
    // cell's own lengths are still right.
    for (int c = 0; c < 2; ++c) joinSets(index, c);
}

// The cell must hold a stone, since its value selects the masks. Its own bit is in neither run.
SearchBoard::Runs SearchBoard::runsThrough(int index) const {
    const searchLayout::Geometry& g = GEOMETRY[index];
    const Masks& m = masks_[colour(cells_[index])];
    Runs runs;
    for (int line = 0; line < 4; ++line) {
        const std::uint32_t mask = m[line][g.line[line]];
        runs.before[line] = searchLayout::runBefore(mask, g.shift[line]);
        runs.after[line] = searchLayout::runAfter(mask, g.shift[line]);
    }
    return runs;
}

int SearchBoard::winnerAt(int index) const {
    const Runs runs = runsThrough(index);
    for (int line = 0; line < 4; ++line)
        if (runs.before[line] + runs.after[line] + 1 > 4) return cells_[index];
    return 0;
}

// The lines through the stone at index score for its owner; ends held by blocker's stones score for
// the other player. Bits beyond the edge are zero, so an end off the board never counts.
void SearchBoard::scoreLines(int index, const Runs& runs, bool opponentsLine, int blocker, int& owner,
                             int& other) const {
    using namespace evaluation;
    const searchLayout::Geometry& g = GEOMETRY[index];
    const Masks& theirs = masks_[colour(blocker)];
    for (int line = 0; line < 4; ++line) {
        const int before = runs.before[line], after = runs.after[line];
        const int n = before + after + 1;
        owner += lengthBonus(n, line, opponentsLine);
        if (n < BLOCKABLE_LENGTH) continue;
        const std::uint32_t blockers = theirs[line][g.line[line]];
        const int shift = g.shift[line];
        // The bits just past the run: with shift 10, before 2 and after 1 they are 7 and 12. A run
        // cannot pass the line's start, so shift - before is at least MARGIN and the shift count
        // never goes negative.
        const int ends = static_cast<int>(blockers >> (shift - before - 1) & 1)
                         + static_cast<int>(blockers >> (shift + after + 1) & 1);
        owner -= ends * BLOCKED_END_LOSS;
        other += ends * BLOCKED_END_GAIN;
    }
}

SearchBoard::Leaf SearchBoard::leaf(int side, int a, int b) const {
    // Measured once for both the win test and the scoring. The win test precedes the full-board
    // test, so a five made by the last stone counts as a win.
    const Runs runs = runsThrough(a);
    for (int line = 0; line < 4; ++line)
        if (runs.before[line] + runs.after[line] + 1 > 4) return {cells_[a], false, 0};
    if (full()) return {0, true, 0};
    int own = evaluation::START, opp = evaluation::START;
    // The stone at a is the opponent's, so side's stones block it and gain from its blocked ends;
    // for b the roles swap. A positive difference favours side.
    scoreLines(a, runs, true, side, opp, own);
    if (b != NONE) scoreLines(b, runsThrough(b), false, -side, own, opp);
    return {0, false, own - opp};
}
