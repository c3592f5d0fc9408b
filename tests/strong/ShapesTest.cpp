// The shape a stone makes along one line, read from its neighbours on each side, under either rule.
#include <gtest/gtest.h>

#include <string>

#include "game/strong/Shapes.h"

namespace {

// Nine characters (eleven for exactly five), the middle one the stone being judged: x own, o
// opponent or edge, . empty.
strong::Shape shapeOf(const std::string& line, bool exactFive = false) {
    const int middle = strong::reach(exactFive);
    int key = 0, weight = 1;
    for (int i = 0; i < 2 * middle + 1; ++i) {
        if (i == middle) continue;
        key += (line[static_cast<std::size_t>(i)] == 'x' ? 1 : line[static_cast<std::size_t>(i)] == 'o' ? 2 : 0) * weight;
        weight *= 3;
    }
    return strong::lineShape(key, exactFive);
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

// Six or more in a row is no five: a stone that would make one makes nothing of that line, and a
// cell that would make six does not complete a four.
TEST(Shapes, ExactlyFiveCountsOnlyFive) {
    const struct {
        const char* line;
        strong::Shape shape;
    } cases[] = {
        {".xxxx*.....", strong::FIVE},      {"xxxxx*.....", strong::NONE},  // six
        {"..xxx*xx...", strong::NONE},      {"..xx.*xx...", strong::THREE},  // the gap would make six
        {"x.xxx*.....", strong::FOUR},      {"..xxx*.....", strong::OPEN_FOUR},
        {"x.xxx*.x...", strong::NONE},      {"o.xxx*.....", strong::OPEN_FOUR},
        {"...xx*.....", strong::OPEN_THREE}, {"....x*.....", strong::OPEN_TWO},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        line[5] = 'x';
        EXPECT_EQ(shapeOf(line, true), c.shape) << c.line;
    }
}

}  // namespace
