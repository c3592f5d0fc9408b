// A finished match draws nothing while nothing changes, yet its picture never goes missing: covered by
// another window and uncovered again, it is there at once; resized, it is drawn at the new size.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

using StillWindowTest = ProgramTest;

TEST_F(StillWindowTest, AFinishedMatchIsDrawnAgainWhenUncoveredAndWhenResized) {
    ASSERT_NO_FATAL_FAILURE(start({"--seed", "5", "--move-interval", "0"}));
    // Over once two pictures a second apart show the same stones.
    std::optional<Census> seen;
    int lastRed = -1, lastGreen = -1;
    ASSERT_NO_FATAL_FAILURE(watch(
        seen,
        [&](const Census& c) {
            bool same = c.showsTheMatch() && c.red == lastRed && c.green == lastGreen;
            lastRed = c.red;
            lastGreen = c.green;
            return same;
        },
        120s, 1s));
    ASSERT_TRUE(seen && seen->showsTheMatch()) << "the match never came to rest";
    const Census finished = *seen;

    // A window over the whole client area, which goes by itself after two seconds.
    x->run("xmessage -geometry 800x600+0+0 -timeout 2 covering >/dev/null 2>&1 &");
    std::this_thread::sleep_for(1s);
    std::optional<Picture> covered = screenshot();
    ASSERT_TRUE(covered);
    EXPECT_LT(Census(*covered).red, finished.red / 2) << "the other window did not cover the match";
    std::this_thread::sleep_for(3s);
    std::optional<Picture> uncovered = screenshot();
    ASSERT_TRUE(uncovered);
    const Census again(*uncovered);
    EXPECT_EQ(again.red, finished.red) << again;
    EXPECT_EQ(again.green, finished.green) << again;
    EXPECT_EQ(again.whiteInPanel, finished.whiteInPanel) << again;

    x->run("xdotool windowsize --sync " + window + " 640 480");
    std::this_thread::sleep_for(2s);
    std::optional<Picture> resized = screenshot();
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width, 640);
    const Census smaller(*resized);
    EXPECT_GT(smaller.red, finished.red / 3) << smaller;
    EXPECT_GT(smaller.green, finished.green / 3) << smaller;

    escapeEndsItCleanly();
}

}  // namespace
