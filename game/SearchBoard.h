#pragma once
// The search's working copy of the cells, laid out for speed (see SearchLayout.h). Besides the cells
// and the line masks it keeps, for every empty cell and each stone value, the longest line a stone of
// that value would make there (lengths from 4 up read as 4), and the sets of empty cells where that is
// at least 2, 3 or 4. A stone that comes or goes changes at most one empty cell per direction (the
// first past its run, when within three), so the search finds its candidates by walking a few set bits
// instead of measuring every empty cell at every position.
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

    // A stone that stays only for scoring: the line lengths of the empty cells are left as they are.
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
    // A stone whose position will be expanded: the empty cells' line lengths follow.
    void put(int index, int value);
    void take(int index);

    // Longest line through an empty cell for a stone of value m and for one of -m (4 means 4 or more).
    struct Lines {
        int own, other;
    };
    Lines longestLines(int index, int m) const { return {longest_[colour(m)][index], longest_[colour(-m)][index]}; }

    // The first empty cell after index (row-major) where a stone of -m would make a line of 3 or more,
    // or one of m a line of ownAtLeast (2..4) or more; NONE when there is none.
    int nextCell(int after, int m, int ownAtLeast) const {
        const auto& other = reach_[colour(-m)][2];
        const auto& own = reach_[colour(m)][ownAtLeast - 1];
        const int start = after + 1;
        int w = start >> 6;
        if (w >= WORDS) return NONE;
        std::uint64_t bits = (other[w] | own[w]) & (~std::uint64_t{0} << (start & 63));
        while (!bits) {
            if (++w == WORDS) return NONE;
            bits = other[w] | own[w];
        }
        return w * 64 + std::countr_zero(bits);
    }

    // The value of the stone at index when it lies in a line of five or more, else 0.
    int winnerAt(int index) const;
    // What the search needs at the bottom of the tree, A's lines measured once: the value of the stone
    // at a when it made five, else whether the board is full, else the position's score for side with
    // A at a (opponent) and B at b (own), as evaluate() gives it.
    struct Leaf {
        int winner;
        bool full;
        int score;
    };
    Leaf leaf(int side, int a, int b) const;

private:
    static constexpr int WORDS = (SIZE + 63) / 64;
    static constexpr int REACH = 3;  // cells within three along a line see a stone in their windows
    using Masks = std::uint32_t[4][searchLayout::LINE_COUNT];
    using CellSet = std::array<std::uint64_t, WORDS>;

    static int colour(int value) { return value > 0 ? 0 : 1; }

    void flipMasks(int index, int value) {
        const searchLayout::Geometry& g = searchLayout::GEOMETRY[index];
        Masks& m = masks_[colour(value)];
        for (int line = 0; line < 4; ++line) m[line][g.line[line]] ^= std::uint32_t{1} << g.shift[line];
    }
    // Measures the four lines of stone value colour c through an empty cell.
    void measure(int index, int c);
    // Measures one of them again, after a stone on it came or went.
    void remeasure(int index, int c, int line);
    // Puts the cell into the sets its longest line for colour c reaches.
    void joinSets(int index, int c);
    // Remeasures the empty cells whose lines a stone of value at index (put or taken) reaches.
    void remeasureAround(int index, int value);
    void leaveSets(int index);
    struct Runs {
        int before[4], after[4];
    };
    Runs runsThrough(int index) const;
    void scoreLines(int index, const Runs& runs, bool opponentsLine, int blocker, int& owner, int& other) const;

    std::array<int, SIZE> cells_;
    Masks masks_[2] = {};  // [colour][line kind][line]: +1 stones, then -1 stones
    std::uint8_t lengths_[2][SIZE][4] = {};  // [colour][cell][line], empty cells only
    std::uint8_t longest_[2][SIZE] = {};     // the largest of the four
    CellSet reach_[2][4] = {};               // [colour][n - 1]: empty cells where longest >= n (n = 1 unused)
    int stones_ = 0;
};
