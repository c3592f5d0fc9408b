// The showcase's panel after a change drawn in a frame that redrew only around what moved: its texts
// are set as the objects are drawn, so the picture after such a frame may lag them, but not for long.
// Holding "Spin Top Box" (Y) a moment and letting go leaves the same picture as a whole redraw (after a
// resize round trip) of the same scene.
#include <gtest/gtest.h>

#include <thread>

#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

using ShowcasePanelTest = ProgramTest;

int differing(const Picture& a, const Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < std::min(a.rgb.size(), b.rgb.size()); i += 3)
        n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return n;
}

TEST_F(ShowcasePanelTest, ItsTextsAfterTheTopBoxStopsAreThoseOfAWholeRedraw) {
    ASSERT_NO_FATAL_FAILURE(start({}, VELMORA_SHOWCASE_BINARY));
    x->run("timeout 10 xdotool windowfocus --sync " + window);
    for (double seconds : {0.7, 0.4, 0.9}) {
        SCOPED_TRACE(testing::Message() << "Y held " << seconds << " s");
        x->run("xdotool keydown y sleep " + std::to_string(seconds) + " keyup y");
        std::this_thread::sleep_for(1500ms);
        std::optional<Picture> settled = screenshot();
        x->run("xdotool windowsize --sync " + window + " 640 480");
        std::this_thread::sleep_for(500ms);
        x->run("xdotool windowsize --sync " + window + " 800 600");
        std::this_thread::sleep_for(1500ms);
        std::optional<Picture> redrawn = screenshot();
        ASSERT_TRUE(settled && redrawn);
        ASSERT_EQ(settled->width, 800);
        ASSERT_EQ(redrawn->width, 800);
        EXPECT_EQ(differing(*settled, *redrawn), 0);
    }
    escapeEndsItCleanly();
}

}  // namespace
