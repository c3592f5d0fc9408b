// The real program: under an X server of the test's own it shows the configuration dialog, then its
// window, and Esc ends it with 0; with no display at all it reports why and ends with 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramUnderX.h"

namespace {

using namespace std::chrono_literals;
using apptest::fileText;

// How soon the program must be gone after Esc. A sanitizer build runs (and unwinds) several times
// slower, so it gets more room there; the plain build is held to the second.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto exitLimit = 5s;
#else
constexpr auto exitLimit = 1s;
#endif

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The program runs where `make run` runs it: a folder with resources/ beside it. error.log lands there.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_SOURCE_DIR) / "resources",
                                                  directory / "resources");
    }
    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "--- program output\n" << fileText(directory / "output.txt");
            std::cerr << "--- error.log\n" << fileText(directory / "error.log");
        }
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::filesystem::path directory;
};

TEST_F(ApplicationTest, OpensItsWindowUnderXAndEscapeEndsItWithZeroWithinASecond) {
    apptest::XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    apptest::ProgramUnderX app(x, directory);
    std::string window = app.confirmDialog();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(x.run("xdotool getwindowname " + window), "velmora (Controller - Z Axis Near to Far)\n");

    // No window manager: the window is its own client area.
    EXPECT_EQ(app.geometry(window, "Width"), 800);
    EXPECT_EQ(app.geometry(window, "Height"), 600);

    ASSERT_TRUE(app.process.running()) << "the program ended by itself";
    x.keys(window, "Escape");
    auto code = app.process.exitStatus(exitLimit);
    ASSERT_TRUE(code.has_value()) << "still running " << std::chrono::duration<double>(exitLimit).count()
                                  << " s after Esc";
    EXPECT_EQ(*code, 0);
}

TEST_F(ApplicationTest, WithoutADisplayReportsThatTheWindowCouldNotBeMadeAndEndsWithZero) {
    apptest::Spawned app({VELMORA_BINARY}, directory,
                         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                          {"ASAN_OPTIONS", apptest::withoutLeakCheck()}},
                         directory / "output.txt");
    auto code = app.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running without a display";
    EXPECT_EQ(*code, 0);
    auto log = lines(fileText(directory / "error.log"));
    auto at = std::find(log.begin(), log.end(), "Window::10 Failed to create application window");
    ASSERT_NE(at, log.end());
    ASSERT_NE(at + 1, log.end());
    EXPECT_EQ(at[1], "Engine::10 Failed to setup the Window Component");
}

}  // namespace
