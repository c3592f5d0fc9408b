// The real program under an X server of the test's own, run where a user runs it (a folder holding a
// copy of resources/): within a few seconds its window shows red and green stones on the board and
// white text in the heads-up panel, Esc ends it with 0, and it reports no error.
#include "integration/MatchWindowTesting.h"

namespace {

using namespace matchtest;

TEST_F(MatchWindowTest, ShowsStonesAndTextsThenEscapeEndsItWithZeroAndNoError) {
    XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");

    Spawned app({VELMORA_BINARY}, directory,
                {{"DISPLAY", x.name}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", withoutLeakCheck()}},
                directory / "output.txt");
    ASSERT_TRUE(app.started());

    std::string window = findWindow(x, app, 60s);
    ASSERT_TRUE(app.running()) << "the program ended before its window appeared";
    ASSERT_FALSE(window.empty()) << "no window of the program; the server has:\n" << x.run("xwininfo -root -tree");

    // The match runs by itself; a loaded machine may take a while to draw its first frames.
    std::optional<Census> seen;
    for (auto end = Clock::now() + 90s; Clock::now() < end;) {
        ASSERT_TRUE(app.running()) << "the program ended by itself";
        std::optional<Picture> shot = readPpm(x.run("import -window " + window + " -depth 8 ppm:-"));
        if (shot) {
            ASSERT_EQ(shot->width, 800);
            ASSERT_EQ(shot->height, 600);
            seen.emplace(*shot);
            if (seen->showsTheMatch()) break;
        }
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(seen.has_value()) << "no screenshot of the window could be taken";
    EXPECT_TRUE(seen->showsTheMatch()) << *seen;
    EXPECT_EQ(seen->stoneInPanel, 0) << *seen;
    EXPECT_EQ(seen->whiteElsewhere, 0) << *seen;

    expectEscapeEndsItCleanly(x, window, app, directory);
}

}  // namespace
