// `velmora --screenshot FILE` with no display at all, started in a folder without resources/: it finds
// its resources above itself, plays the match offscreen, writes the last frame as PNG and ends with 0.
// The picture shows the stones the terminal tool ends with, each on its square, and the heads-up panel
// with its white texts; error.log stays empty.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "MatchPicture.h"
#include "ProgramUnderX.h"
#include "support/ScratchDirectory.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

TEST(Screenshot, WithoutADisplayWritesTheFinalFrameOfTheSeedsMatch) {
    testsupport::ScratchDirectory scratch;
    const fs::path& directory = scratch.where();
    ASSERT_FALSE(directory.empty());
    ASSERT_FALSE(fs::exists(directory / "resources"));

    Spawned app({VELMORA_BINARY, "--screenshot", "final match.png", "--seed", "5"}, directory,
                {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", withoutLeakCheck()}},
                directory / "output.txt");
    std::optional<int> code = app.exitStatus(120s);
    ASSERT_TRUE(code.has_value()) << "still running after two minutes";
    EXPECT_EQ(*code, 0) << fileText(directory / "output.txt");
    EXPECT_EQ(fileText(directory / "error.log"), "");

    std::optional<Picture> picture = readPng(directory / "final match.png");
    ASSERT_TRUE(picture.has_value()) << "no PNG written";
    ASSERT_EQ(picture->width, 800);
    ASSERT_EQ(picture->height, 600);
    EXPECT_EQ(drawn(stonesIn(*picture)), drawn(toolStones(5)));

    Census census(*picture);
    EXPECT_GE(census.whiteInPanel, 300) << census;
    EXPECT_EQ(census.whiteElsewhere, 0) << census;
    EXPECT_EQ(census.stoneInPanel, 0) << census;
    // The panel darkens the clear grey behind it to a blue-grey, dark enough for white text to read at
    // 4.5:1 (118 or less in every channel), yet no black.
    auto at = [&](int x, int y) {
        const auto* c = reinterpret_cast<const unsigned char*>(&picture->rgb[(static_cast<std::size_t>(y) * 800 + x) * 3]);
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    EXPECT_EQ(at(10, 10), (std::array<int, 3>{200, 200, 200}));
    std::array<int, 3> panel = at(700, 250);
    for (int channel : panel) {
        EXPECT_LE(channel, 118);
        EXPECT_GE(channel, 60);
        EXPECT_LE(std::abs(channel - panel[0]), 12);
    }
}

// A file that cannot be written, or only in part (a device with no room: a full disk), ends the program
// with a failure that says why.
TEST(Screenshot, AFileThatCannotBeWrittenEndsWithAFailureAndItsReason) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"no such folder/final.png", "could not write no such folder/final.png: No such file or directory"},
        {"/dev/full", "could not write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDirectory scratch;
        const fs::path& directory = scratch.where();
        Spawned app({VELMORA_BINARY, "--screenshot", c.file, "--seed", "5", "--move-interval", "0"}, directory,
                    {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", withoutLeakCheck()}},
                    directory / "output.txt");
        std::optional<int> code = app.exitStatus(120s);
        ASSERT_TRUE(code.has_value()) << c.file;
        EXPECT_EQ(*code, 1) << c.file;
        EXPECT_NE(fileText(directory / "output.txt").find(c.says), std::string::npos) << fileText(directory / "output.txt");
    }
}

}  // namespace
