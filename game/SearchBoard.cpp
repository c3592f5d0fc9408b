#include "game/SearchBoard.h"

#include "game/Evaluate.h"

SearchBoard::SearchBoard(const int cells[]) {
    cells_.fill(GUARD);
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) cells_[at(row, col)] = 0;
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            if (int v = cells[row * BOARD_SIZE + col]) put(at(row, col), v);
}

void SearchBoard::put(int index, int value) {
    putLight(index, value);
    setFrontier(index, false);
    for (int offset : NEIGHBOURS) {
        const int n = index + offset;
        if (++touching_[n] == 1 && cells_[n] == 0) setFrontier(n, true);
    }
}

void SearchBoard::take(int index) {
    takeLight(index);
    for (int offset : NEIGHBOURS) {
        const int n = index + offset;
        if (--touching_[n] == 0 && cells_[n] == 0) setFrontier(n, false);
    }
    setFrontier(index, touching_[index] != 0);
}

int SearchBoard::winnerAt(int index) const {
    const int value = cells_[index];
    const searchLayout::Geometry& g = searchLayout::GEOMETRY[index];
    const Masks& m = masks_[colour(value)];
    for (int line = 0; line < 4; ++line) {
        const std::uint32_t mask = m[line][g.line[line]];
        if (searchLayout::runBefore(mask, g.shift[line]) + searchLayout::runAfter(mask, g.shift[line]) + 1 > 4) return value;
    }
    return 0;
}

// The lines through the stone at index score for its owner; ends held by blocker's stones score for
// the other player. Bits beyond the edge are zero, so an end off the board never counts.
void SearchBoard::scoreLines(int index, bool opponentsLine, int blocker, int& owner, int& other) const {
    using namespace evaluation;
    if (index == NONE) return;
    const int value = cells_[index];
    const searchLayout::Geometry& g = searchLayout::GEOMETRY[index];
    const Masks& mine = masks_[colour(value)];
    const Masks& theirs = masks_[colour(blocker)];
    for (int line = 0; line < 4; ++line) {
        const std::uint32_t mask = mine[line][g.line[line]];
        const int shift = g.shift[line];
        const int before = searchLayout::runBefore(mask, shift), after = searchLayout::runAfter(mask, shift);
        const int n = before + after + 1;
        owner += lengthBonus(n, line, opponentsLine);
        if (n < BLOCKABLE_LENGTH) continue;
        const std::uint32_t blockers = theirs[line][g.line[line]];
        const int ends = static_cast<int>(blockers >> (shift - before - 1) & 1)
                         + static_cast<int>(blockers >> (shift + after + 1) & 1);
        owner -= ends * BLOCKED_END_LOSS;
        other += ends * BLOCKED_END_GAIN;
    }
}

int SearchBoard::evaluate(int side, int a, int b) const {
    int own = evaluation::START, opp = evaluation::START;
    scoreLines(a, true, side, opp, own);
    scoreLines(b, false, -side, own, opp);
    return own - opp;
}
