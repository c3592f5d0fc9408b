// The shape a stone makes along one line, read from its four neighbours on each side.
#include <gtest/gtest.h>

#include <string>

#include "game/strong/Shapes.h"

namespace {

// Nine characters, the middle one the stone being judged: x own, o opponent or edge, . empty.
strong::Shape shapeOf(const std::string& line) {
    int key = 0, weight = 1;
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        key += (line[i] == 'x' ? 1 : line[i] == 'o' ? 2 : 0) * weight;
        weight *= 3;
    }
    return strong::lineShape(key);
}

TEST(Shapes, ReadsEachShapeFromTheLine) {
    const struct {
        const char* line;
        strong::Shape shape;
    } cases[] = {
        {"xxxx*....", strong::FIVE},       {"xxxx*xx..", strong::FIVE},  // six or more wins as well
        {"..xx*xx..", strong::FIVE},       {"..xx*x...", strong::OPEN_FOUR},
        {"oxxx*....", strong::FOUR},       {"...x*x.x.", strong::FOUR},  // split fours: one cell completes
        {"..x.*xx..", strong::FOUR},       {"...x*x...", strong::OPEN_THREE},
        {"..x.*x...", strong::OPEN_THREE}, {"..ox*x...", strong::THREE},
        {"..ox*x..o", strong::THREE},      {"o.xx*.o..", strong::THREE},
        {"...x*....", strong::OPEN_TWO},   {"..ox*....", strong::TWO},
        {"....*....", strong::NONE},       {"..ox*x.o.", strong::NONE},  // no room for five
        {"ooox*xooo", strong::NONE},       {"..o.*.o..", strong::NONE},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        line[4] = 'x';
        EXPECT_EQ(shapeOf(line), c.shape) << c.line;
    }
}

}  // namespace
