// The real program under an X server of the test's own, run where a user runs it (a folder holding a
// copy of resources/): within a few seconds its window shows red and green stones on the board and
// white text in the heads-up panel, Esc ends it with 0, and it reports no error.
#include <gtest/gtest.h>

#include "integration/AppTesting.h"

namespace {

using namespace apptest;

// The shades the stones show: the top of a box lit by the design's light from above (measured once on
// the real backend: red (255, 0..5, 41..46), green (0..4, 255, 41..46) in the middle rows; the
// highlight of the light lifts the other channels on the rows farthest up).
bool redStone(int r, int g, int b) { return r >= 230 && g <= 90 && b >= 20 && b <= 130; }
bool greenStone(int r, int g, int b) { return g >= 230 && r <= 90 && b >= 20 && b <= 130; }
bool white(int r, int g, int b) { return r >= 240 && g >= 240 && b >= 240; }

// What a screenshot shows: stone pixels on the board, and white pixels inside and outside the heads-up
// panel (left 0.72, top 0.01, width 0.27, height 0.43 of the 800 x 600 client area: 576..792, 6..264).
struct Census {
    int red = 0, green = 0, whiteInPanel = 0, whiteElsewhere = 0, stoneInPanel = 0;

    explicit Census(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
                const bool panel = x >= 576 && x < 792 && y >= 6 && y < 264;
                const bool stone = redStone(c[0], c[1], c[2]) || greenStone(c[0], c[1], c[2]);
                red += redStone(c[0], c[1], c[2]);
                green += greenStone(c[0], c[1], c[2]);
                (panel ? whiteInPanel : whiteElsewhere) += white(c[0], c[1], c[2]);
                stoneInPanel += panel && stone;
            }
    }
    // A stone's top covers about 28 x 28 pixels; one of each colour at least, and the texts.
    bool complete() const { return red >= 500 && green >= 500 && whiteInPanel >= 300; }
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "red " << c.red << ", green " << c.green << ", white in the panel " << c.whiteInPanel
              << ", white elsewhere " << c.whiteElsewhere << ", stone colours in the panel " << c.stoneInPanel;
}

using MatchWindowTest = ProgramWindowTest;

TEST_F(MatchWindowTest, ShowsStonesAndTextsThenEscapeEndsItWithZeroAndNoError) {
    std::optional<Census> seen;
    watch(VELMORA_BINARY, seen);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(seen->complete()) << *seen;
    EXPECT_EQ(seen->stoneInPanel, 0) << *seen;
    EXPECT_EQ(seen->whiteElsewhere, 0) << *seen;
}

}  // namespace
