#include "game/strong/Shapes.h"

#include <vector>

namespace strong {
namespace {

constexpr int EMPTY = 0, OWN = 1;

struct Line {
    int cells[11];
    int width, centre;
    bool exactFive;
};

// Five counts only through the centre: the run of own stones through it, five long (or more, freely).
bool hasFive(const Line& line) {
    int from = line.centre, to = line.centre;
    while (from > 0 && line.cells[from - 1] == OWN) --from;
    while (to + 1 < line.width && line.cells[to + 1] == OWN) ++to;
    const int run = to - from + 1;
    return line.exactFive ? run == 5 : run >= 5;
}

// The line with the centre already own. Threes and twos are what one, respectively two, more stones
// turn into fours.
Shape classify(Line& line, int lookahead) {
    if (hasFive(line)) return FIVE;
    int completing = 0;
    for (int i = 0; i < line.width; ++i) {
        if (line.cells[i] != EMPTY) continue;
        line.cells[i] = OWN;
        completing += hasFive(line);
        line.cells[i] = EMPTY;
    }
    if (completing >= 2) return OPEN_FOUR;
    if (completing == 1) return FOUR;
    if (lookahead == 0) return NONE;
    Shape best = NONE;
    for (int i = 0; i < line.width; ++i) {
        if (line.cells[i] != EMPTY) continue;
        line.cells[i] = OWN;
        const Shape next = classify(line, lookahead - 1);
        line.cells[i] = EMPTY;
        Shape made = NONE;
        switch (next) {
        case OPEN_FOUR: made = OPEN_THREE; break;
        case FOUR: made = THREE; break;
        case OPEN_THREE: made = OPEN_TWO; break;
        case THREE: made = TWO; break;
        default: break;
        }
        if (made > best) best = made;
    }
    return best;
}

std::vector<Shape> buildTable(bool exactFive) {
    const int side = reach(exactFive);
    int keys = 1;
    for (int i = 0; i < 2 * side; ++i) keys *= 3;
    std::vector<Shape> table(static_cast<std::size_t>(keys));
    for (int key = 0; key < keys; ++key) {
        Line line{{}, 2 * side + 1, side, exactFive};
        int rest = key;
        for (int i = 0; i < 2 * side; ++i) {
            line.cells[i < side ? i : i + 1] = rest % 3;
            rest /= 3;
        }
        line.cells[side] = OWN;
        table[static_cast<std::size_t>(key)] = classify(line, 2);
    }
    return table;
}

}  // namespace

const Shape* lineShapes(bool exactFive) {
    if (exactFive) {
        static const std::vector<Shape> exact = buildTable(true);
        return exact.data();
    }
    static const std::vector<Shape> free = buildTable(false);
    return free.data();
}

Shape lineShape(int key, bool exactFive) { return lineShapes(exactFive)[key]; }

}  // namespace strong
