#include "game/strong/Position.h"

#include <algorithm>

namespace strong {
namespace {

// Row and column steps of the four lines: down, across, and the two diagonals. The index is the
// line number used in shapes_.
constexpr int LINE_ROW[4] = {1, 0, 1, 1};
constexpr int LINE_COL[4] = {0, 1, 1, -1};
constexpr int FLAG_FIVE = 1, FLAG_WIN = 2;

// Weights of a cell's shapes: what a stone there is worth to the colour it would belong to.
constexpr int SHAPE_WEIGHT[] = {0, 4, 24, 40, 180, 220, 2000, 20000};

struct Keys {
    std::uint64_t stone[2][MAX_CELLS];
    std::uint64_t side;
};

// Built once, on first use. Keys are combined by XOR, so applying the same one twice cancels out
// and taking a stone back restores the earlier hash.
const Keys& keys() {
    static const Keys table = [] {
        Keys k{};
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        auto next = [&state] {  // splitmix64: a fixed table, the same in every run
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (auto& colour : k.stone)
            for (auto& key : colour) key = next();
        k.side = next();
        return k;
    }();
    return table;
}

}  // namespace

Position::Position(int size, bool exactFive) { reset(size, exactFive); }

void Position::reset(int size, bool exactFive) {
    size_ = std::clamp(size, 5, MAX_SIZE);
    exactFive_ = exactFive;
    lineShapes_ = lineShapes(exactFive);
    for (int cell = 0; cell < cells(); ++cell) {
        rowOf_[cell] = static_cast<std::uint8_t>(cell / size_);
        colOf_[cell] = static_cast<std::uint8_t>(cell % size_);
    }
    clear();
}

void Position::clear() {
    cells_.fill(0);
    near_.fill(0);
    for (auto& colour : shapes_)
        for (auto& cell : colour)
            for (auto& line : cell) line = NONE;
    for (int colour = 1; colour <= 2; ++colour)
        for (int cell = 0; cell < cells(); ++cell)
            for (int line = 0; line < 4; ++line)
                lineKeys_[colour - 1][cell][line] = static_cast<std::uint16_t>(
                    exactFive_ ? readKey<5>(colour, cell, line) : readKey<4>(colour, cell, line));
    for (int c = 0; c < 2; ++c) {
        std::fill(std::begin(scores_[c]), std::end(scores_[c]), 0);
        std::fill(std::begin(flags_[c]), std::end(flags_[c]), 0);
        totals_[c] = fives_[c] = wins_[c] = 0;
    }
    toMove_ = 1;
    stones_ = 0;
    hash_ = 0;
    for (int cell = 0; cell < cells(); ++cell) refresh(cell);
}

void Position::setToMove(int colour) {
    // The side key goes in or out only on a real change, so setting the same colour again leaves
    // the hash alone.
    if (colour != toMove_) hash_ ^= keys().side;
    toMove_ = colour;
}

void Position::play(int cell) {
    put(cell, toMove_);
    setToMove(other(toMove_));
}

// The cell must hold a stone, because remove() uses its colour as an index.
void Position::take(int cell) {
    setToMove(other(toMove_));
    remove(cell);
}

void Position::put(int cell, int colour) {
    forget(cell);
    cells_[cell] = static_cast<std::uint8_t>(colour);
    hash_ ^= keys().stone[colour - 1][cell];
    ++stones_;
    const int row = rowOf_[cell], col = colOf_[cell];
    for (int r = std::max(0, row - 2); r <= std::min(size_ - 1, row + 2); ++r)
        for (int c = std::max(0, col - 2); c <= std::min(size_ - 1, col + 2); ++c) ++near_[r * size_ + c];
    refreshAround(cell, colour, +1);
}

void Position::remove(int cell) {
    const int colour = cells_[cell];
    cells_[cell] = 0;
    hash_ ^= keys().stone[colour - 1][cell];
    --stones_;
    const int row = rowOf_[cell], col = colOf_[cell];
    for (int r = std::max(0, row - 2); r <= std::min(size_ - 1, row + 2); ++r)
        for (int c = std::max(0, col - 2); c <= std::min(size_ - 1, col + 2); ++c) --near_[r * size_ + c];
    for (int c = 0; c < 2; ++c)
        for (int line = 0; line < 4; ++line) shapes_[c][cell][line] = lineShapes_[lineKeys_[c][cell][line]];
    refresh(cell);
    refreshAround(cell, colour, -1);
}

// Meaningful only for an empty cell, as the shapes of an occupied one may be out of date.
bool Position::makesFour(int colour, int cell) const {
    for (int line = 0; line < 4; ++line)
        if (shapes_[colour - 1][cell][line] >= FOUR) return true;
    return false;
}

bool Position::makesFive(int colour, int cell) const { return (flags_[colour - 1][cell] & FLAG_FIVE) != 0; }

bool Position::makesWin(int colour, int cell) const {
    // Equality, not a bit test, leaves out cells that also make five, which matches how count()
    // fills wins_.
    return flags_[colour - 1][cell] == FLAG_WIN;
}

void Position::fiveCellsAround(int colour, int cell, std::vector<int>& out) const {
    const int row = rowOf_[cell], col = colOf_[cell];
    for (int line = 0; line < 4; ++line)
        for (int k = -4; k <= 4; ++k) {
            const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
            if (k == 0 || !inside(r, c)) continue;
            const int n = r * size_ + c;
            if (cells_[n] == 0 && shapes_[colour - 1][n][line] == FIVE &&
                std::find(out.begin(), out.end(), n) == out.end())
                out.push_back(n);
        }
}

void Position::refreshAround(int cell, int colour, int sign) {
    if (exactFive_) refreshAround<5>(cell, colour, sign);
    else refreshAround<4>(cell, colour, sign);
}

// A stone of colour put on (sign +1) or taken from (-1) the cell: the keys of the cells within reach
// along its lines change by the stone's digit (1 for its own colour, 2 for the other's; an empty
// cell is 0), and the empty ones read their shapes again. The reach is a constant so the loops unroll.
template <int REACH>
void Position::refreshAround(int cell, int colour, int sign) {
    int power[2 * REACH];
    for (int i = 0, p = 1; i < 2 * REACH; ++i, p *= 3) power[i] = p;
    const int own = colour - 1, theirs = 2 - colour;
    const int row = rowOf_[cell], col = colOf_[cell];
    for (int line = 0; line < 4; ++line)
        for (int k = -REACH; k <= REACH; ++k) {
            const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
            if (k == 0 || !inside(r, c)) continue;
            const int n = r * size_ + c;
            // Seen from n the stone is at offset -k: digits -REACH..-1 come first, then 1..REACH.
            const int digit = power[k > 0 ? REACH - k : REACH + (-k) - 1];
            lineKeys_[own][n][line] = static_cast<std::uint16_t>(lineKeys_[own][n][line] + sign * digit);
            lineKeys_[theirs][n][line] = static_cast<std::uint16_t>(lineKeys_[theirs][n][line] + sign * 2 * digit);
            if (cells_[n] != 0) continue;
            const Shape mine = lineShapes_[lineKeys_[own][n][line]], yours = lineShapes_[lineKeys_[theirs][n][line]];
            if (mine == shapes_[own][n][line] && yours == shapes_[theirs][n][line]) continue;  // a far stone
            shapes_[own][n][line] = mine;
            shapes_[theirs][n][line] = yours;
            count(n, -1);
            refresh(n);
        }
}

// Scores and flags an empty cell from its shapes and counts it in the totals; the caller has
// withdrawn the cell's old part first.
void Position::refresh(int cell) {
    if (cells_[cell] != 0) return;
    for (int colour = 1; colour <= 2; ++colour) {
        Shape* lines = shapes_[colour - 1][cell];
        int fours = 0, openThrees = 0, score = 0;
        std::uint8_t flags = 0;
        for (int line = 0; line < 4; ++line) {
            const Shape s = lines[line];
            score += SHAPE_WEIGHT[s];
            if (s == FIVE) flags |= FLAG_FIVE;
            if (s == OPEN_FOUR) flags |= FLAG_WIN;
            fours += s == FOUR;
            openThrees += s == OPEN_THREE;
        }
        if (fours >= 2) flags |= FLAG_WIN;
        // A four together with an open three raises the score but not the flag, so winningCells()
        // does not count it; two fours do both.
        if (fours >= 2 || (fours && openThrees)) score += 1500;  // wins a move later
        else if (openThrees >= 2) score += 600;
        scores_[colour - 1][cell] = score;
        flags_[colour - 1][cell] = flags;
    }
    count(cell, +1);
}

void Position::forget(int cell) {
    count(cell, -1);
    for (int c = 0; c < 2; ++c) {
        scores_[c][cell] = 0;
        flags_[c][cell] = 0;
    }
}

// Adds (sign +1) or withdraws (-1) the cell's part of the totals and counts.
// With branches, not as sums of products of flags: GCC 12 at -O1 and -O2 (its induction-variable
// pass) miscounted that form, leaving fiveCells at 0 after a four.
void Position::count(int cell, int sign) {
    for (int c = 0; c < 2; ++c) {
        const int flags = flags_[c][cell];
        totals_[c] += sign * scores_[c][cell];
        if (flags & FLAG_FIVE) fives_[c] += sign;
        else if (flags & FLAG_WIN) wins_[c] += sign;
    }
}

template <int REACH>
int Position::readKey(int colour, int cell, int line) const {
    const int row = rowOf_[cell], col = colOf_[cell];
    int key = 0, weight = 1;
    for (int k = -REACH; k <= REACH; ++k) {
        if (k == 0) continue;
        const int r = row + k * LINE_ROW[line], c = col + k * LINE_COL[line];
        int v = 2;
        if (inside(r, c)) {
            const int stone = cells_[r * size_ + c];
            v = stone == 0 ? 0 : stone == colour ? 1 : 2;
        }
        key += v * weight;
        weight *= 3;
    }
    return key;
}

}  // namespace strong
