#pragma once
// The search's working copy of the cells, laid out for speed (see SearchLayout.h). The empty cells that touch a stone
// (the only ones that can become candidates) are kept as a bit set as stones come and go. Each of the
// four lines through a cell is also kept as one bit mask per stone value, so runs and line lengths are
// a few bit operations instead of walks along the board.
#include <array>
#include <bit>
#include <cstdint>

#include "game/Rules.h"
#include "game/SearchLayout.h"

class SearchBoard {
public:
    static constexpr int STRIDE = searchLayout::STRIDE;
    static constexpr int SIZE = searchLayout::SIZE;
    static constexpr int GUARD = 3;  // equals no stone and no empty cell
    static constexpr int NONE = -1;  // no cell

    static constexpr int at(int row, int col) { return searchLayout::at(row, col); }
    static constexpr int rowOf(int index) { return index / STRIDE - 1; }
    static constexpr int colOf(int index) { return index % STRIDE - 1; }

    explicit SearchBoard(const int cells[]);

    int operator[](int index) const { return cells_[index]; }
    bool full() const { return stones_ == BOARD_CELLS; }

    // A stone that stays only for scoring: the frontier is left as it is.
    void putLight(int index, int value) {
        cells_[index] = value;
        ++stones_;
        flipMasks(index, value);
    }
    void takeLight(int index) {
        flipMasks(index, cells_[index]);
        cells_[index] = 0;
        --stones_;
    }
    // A stone whose position will be expanded: the frontier follows.
    void put(int index, int value);
    void take(int index);

    // Calls visit(index) for every empty cell touching a stone, in row-major order. visit may change
    // the board as long as it leaves it as it found it.
    template <typename Visit>
    void forEachFrontierCell(Visit&& visit) const {
        for (int w = 0; w < WORDS; ++w)
            for (std::uint64_t bits = frontier_[w]; bits; bits &= bits - 1)
                visit(w * 64 + std::countr_zero(bits));
    }

    // Longest line through an empty cell for a stone of value m and for one of -m.
    struct Lines {
        int own, other;
    };
    Lines longestLines(int index, int m) const {
        const searchLayout::Geometry& g = searchLayout::GEOMETRY[index];
        const Masks& own = masks_[colour(m)];
        const Masks& other = masks_[colour(-m)];
        Lines best{1, 1};
        for (int line = 0; line < 4; ++line) {
            const int shift = g.shift[line];
            const int o = searchLayout::nearLength(own[line][g.line[line]], shift);
            const int t = searchLayout::nearLength(other[line][g.line[line]], shift);
            if (o > best.own) best.own = o;
            if (t > best.other) best.other = t;
        }
        return best;
    }
    // The value of the stone at index when it lies in a line of five or more, else 0.
    int winnerAt(int index) const;
    // The position's score for side with A at a (opponent) and B at b (own), as evaluate() gives it.
    int evaluate(int side, int a, int b) const;

private:
    static constexpr int WORDS = (SIZE + 63) / 64;
    static constexpr int NEIGHBOURS[8] = {-STRIDE - 1, -STRIDE, -STRIDE + 1, -1, 1, STRIDE - 1, STRIDE, STRIDE + 1};
    static int colour(int value) { return value > 0 ? 0 : 1; }

    void flipMasks(int index, int value) {
        const searchLayout::Geometry& g = searchLayout::GEOMETRY[index];
        Masks& m = masks_[colour(value)];
        for (int line = 0; line < 4; ++line) m[line][g.line[line]] ^= std::uint32_t{1} << g.shift[line];
    }
    void setFrontier(int index, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (index & 63);
        if (on)
            frontier_[index >> 6] |= bit;
        else
            frontier_[index >> 6] &= ~bit;
    }
    void scoreLines(int index, bool opponentsLine, int blocker, int& owner, int& other) const;

    using Masks = std::uint32_t[4][searchLayout::LINE_COUNT];
    std::array<int, SIZE> cells_;
    std::array<std::uint8_t, SIZE> touching_{};  // stones among the eight neighbours
    std::array<std::uint64_t, WORDS> frontier_{};
    Masks masks_[2] = {};  // [colour][line kind][line]: +1 stones, then -1 stones
    int stones_ = 0;
};
