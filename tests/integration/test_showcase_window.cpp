// The showcase program under an X server of the test's own, run where a user runs it (a folder holding
// a copy of resources/): past the configuration dialog, within a few seconds its window shows the objects of every colour the world
// has, its sky, and white text in the heads-up panel; Esc ends it with 0, and it reports no error.
#include <gtest/gtest.h>

#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

// Pixels by the hue the showcase's objects have under its lights (the sky box is pale blue, so the
// blue test asks for more than the sky gives).
struct Census {
    int red = 0, green = 0, blue = 0, yellow = 0, purple = 0, sky = 0, whiteInPanel = 0;

    explicit Census(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
                const int r = c[0], g = c[1], b = c[2];
                // The heads-up panel: left 0.72, top 0.01, width 0.27, height 0.43 of 800 x 600.
                if (x >= 576 && x < 792 && y >= 6 && y < 264) {
                    whiteInPanel += r >= 240 && g >= 240 && b >= 240;
                    continue;
                }
                red += r > g + 80 && r > b + 80 && g < 80;                   // the sphere
                green += g > r + 60 && g > b + 40;                            // the cylinder
                blue += b > r + 90 && b > g + 40;                             // the left box
                yellow += r > 150 && g > 100 && b < r - 80 && g > b + 40;     // the top box
                purple += r > g + 50 && b > g + 50;                           // the torus
                sky += b > r + 20 && b > 150 && r > 60;                       // the sky box
            }
    }
    bool complete() const {
        return red >= 500 && green >= 500 && blue >= 500 && yellow >= 300 && purple >= 300 && sky >= 20000 &&
               whiteInPanel >= 300;
    }
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "red " << c.red << ", green " << c.green << ", blue " << c.blue << ", yellow " << c.yellow
              << ", purple " << c.purple << ", sky " << c.sky << ", white in the panel " << c.whiteInPanel;
}

using ShowcaseWindowTest = ProgramTest;

TEST_F(ShowcaseWindowTest, ShowsItsWorldAndTextsThenEscapeEndsItWithZeroAndNoError) {
    ASSERT_NO_FATAL_FAILURE(start({}, VELMORA_SHOWCASE_BINARY));

    // The showcase runs by itself; a loaded machine may take a while to draw its first frames.
    std::optional<Census> seen;
    ASSERT_NO_FATAL_FAILURE(watch(seen, [](const Census& c) { return c.complete(); }));
    ASSERT_TRUE(seen.has_value()) << "no screenshot of the window could be taken";
    EXPECT_TRUE(seen->complete()) << *seen;

    escapeEndsItCleanly();
}

}  // namespace
