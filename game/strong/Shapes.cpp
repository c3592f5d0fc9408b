#include "game/strong/Shapes.h"

#include <array>

namespace strong {
namespace {

constexpr int WIDTH = 9;  // the cell in the middle, four on each side
constexpr int CENTRE = 4;
constexpr int EMPTY = 0, OWN = 1;

bool hasFive(const int line[WIDTH]) {
    for (int start = 0; start + 5 <= WIDTH; ++start) {
        int run = 0;
        while (run < 5 && line[start + run] == OWN) ++run;
        if (run == 5) return true;
    }
    return false;
}

// The line with the centre already own; every window of five inside it contains the centre. Threes
// and twos are what one, respectively two, more stones turn into fours.
Shape classify(int line[WIDTH], int lookahead) {
    if (hasFive(line)) return FIVE;
    int completing = 0;
    for (int i = 0; i < WIDTH; ++i) {
        if (line[i] != EMPTY) continue;
        line[i] = OWN;
        completing += hasFive(line);
        line[i] = EMPTY;
    }
    if (completing >= 2) return OPEN_FOUR;
    if (completing == 1) return FOUR;
    if (lookahead == 0) return NONE;
    Shape best = NONE;
    for (int i = 0; i < WIDTH; ++i) {
        if (line[i] != EMPTY) continue;
        line[i] = OWN;
        const Shape next = classify(line, lookahead - 1);
        line[i] = EMPTY;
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

std::array<Shape, LINE_KEYS> buildTable() {
    std::array<Shape, LINE_KEYS> table{};
    for (int key = 0; key < LINE_KEYS; ++key) {
        int line[WIDTH];
        int rest = key;
        for (int i = 0; i < 8; ++i) {
            line[i < CENTRE ? i : i + 1] = rest % 3;
            rest /= 3;
        }
        line[CENTRE] = OWN;
        table[key] = classify(line, 2);
    }
    return table;
}

}  // namespace

Shape lineShape(int key) {
    static const std::array<Shape, LINE_KEYS> table = buildTable();
    return table[key];
}

}  // namespace strong
