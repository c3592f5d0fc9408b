// The real program under an X server of the test's own, run where a user runs it (a folder holding a
// copy of resources/): within a few seconds its window shows red and green stones on the board and
// white text in the heads-up panel once the dialog is confirmed, Esc ends it with 0, and it reports no
// error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "ProgramUnderX.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::Clock;
using apptest::fileText;
using apptest::Picture;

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
                const unsigned char* c = p.at(x, y);
                const bool panel = x >= 576 && x < 792 && y >= 6 && y < 264;
                const bool stone = redStone(c[0], c[1], c[2]) || greenStone(c[0], c[1], c[2]);
                red += redStone(c[0], c[1], c[2]);
                green += greenStone(c[0], c[1], c[2]);
                (panel ? whiteInPanel : whiteElsewhere) += white(c[0], c[1], c[2]);
                stoneInPanel += panel && stone;
            }
    }
    // A stone's top covers about 28 x 28 pixels; one of each colour at least, and the texts.
    bool showsTheMatch() const { return red >= 500 && green >= 500 && whiteInPanel >= 300; }
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "red " << c.red << ", green " << c.green << ", white in the panel " << c.whiteInPanel
              << ", white elsewhere " << c.whiteElsewhere << ", stone colours in the panel " << c.stoneInPanel;
}

// The program runs where a user runs it: a folder with a copy of resources/; error.log lands there.
class MatchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.empty());
        fs::copy(fs::path(VELMORA_SOURCE_DIR) / "resources", directory / "resources", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "--- program output\n" << fileText(directory / "output.txt");
            std::cerr << "--- error.log\n" << fileText(directory / "error.log");
        }
    }

    testsupport::ScratchDirectory scratch;
    const fs::path& directory = scratch.where();
};

TEST_F(MatchWindowTest, ShowsStonesAndTextsThenEscapeEndsItWithZeroAndNoError) {
    apptest::XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    apptest::ProgramUnderX app(x, directory);
    ASSERT_TRUE(app.process.started());
    std::string window = app.confirmDialog();
    ASSERT_FALSE(window.empty());

    // The match runs by itself; a loaded machine may take a while to draw its first frames.
    std::optional<Census> seen;
    for (auto end = Clock::now() + 90s; Clock::now() < end;) {
        ASSERT_TRUE(app.process.running()) << "the program ended by itself";
        std::optional<Picture> shot = app.picture(window);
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

    x.keys(window, "Escape");
    std::optional<int> code = app.process.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

}  // namespace
