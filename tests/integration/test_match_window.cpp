// The real program under an X server of the test's own, run where a user runs it (a folder holding a
// copy of resources/): past the configuration dialog, within a few seconds its window shows red and
// green stones on the board and white text in the heads-up panel, Esc ends it with 0, and it reports
// no error.
#include <gtest/gtest.h>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

using MatchWindowTest = ProgramTest;

TEST_F(MatchWindowTest, ShowsStonesAndTextsThenEscapeEndsItWithZeroAndNoError) {
    ASSERT_NO_FATAL_FAILURE(start());

    // The match runs by itself; a loaded machine may take a while to draw its first frames.
    std::optional<Census> seen;
    ASSERT_NO_FATAL_FAILURE(watch(seen, [](const Census& c) { return c.showsTheMatch(); }));
    ASSERT_TRUE(seen.has_value()) << "no screenshot of the window could be taken";
    EXPECT_TRUE(seen->showsTheMatch()) << *seen;
    EXPECT_EQ(seen->stoneInPanel, 0) << *seen;
    EXPECT_EQ(seen->whiteElsewhere, 0) << *seen;

    escapeEndsItCleanly();
}

}  // namespace
