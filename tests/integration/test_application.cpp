// The real program: under an X server of the test's own it shows the configuration dialog, then its
// window, and Esc ends it with 0 (also in a sanitizer build with its leak check on, and under valgrind
// without an invalid access); with no display, or one it cannot reach, it says why and ends at once with
// a failure status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// On a virtual X server nobody answers the dialog: --no-dialog takes its defaults, and the match
// window is the first and only window.
TEST_F(ApplicationTest, WithNoDialogTheMatchWindowComesWithoutAsking) {
    apptest::XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    apptest::ProgramUnderX app(x, directory, {"--no-dialog", "--seed", "5"});
    std::string window = app.window(apptest::matchTitle, apptest::startLimit);
    ASSERT_FALSE(window.empty()) << "no match window without the dialog";
    EXPECT_FALSE(app.has(apptest::dialogTitle));
    EXPECT_EQ(app.geometry(window, "Width"), 800);
    x.keys(window, "Escape");
    auto code = app.process.exitStatus(exitLimit + 4s);
    ASSERT_TRUE(code.has_value()) << "still running after Esc";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

// The program started directly (`argv`, a wrapper first where wanted) under the server, with this
// environment's ASAN_OPTIONS as they are: the leak check stays on, since the program keeps Mesa's driver
// loaded to the end. Gets through the dialog with Enter, lets the match draw a moment, presses Esc and
// returns the exit status, empty when the program did not end within `limit`.
std::optional<int> confirmWatchAndEscape(const apptest::XServer& x, const std::filesystem::path& directory,
                                         const std::vector<std::string>& argv, apptest::Clock::duration limit) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    apptest::ProgramUnderX app(x, directory, {argv.begin() + 1, argv.end()}, argv[0].c_str(),
                               {{"ASAN_OPTIONS", sanitizer ? sanitizer : ""}});
    std::string window = app.confirmDialog();
    EXPECT_FALSE(window.empty()) << "no match window through the dialog";
    if (window.empty()) return std::nullopt;
    std::this_thread::sleep_for(2s);  // a few frames
    x.keys(window, "Escape");
    return app.process.exitStatus(limit);
}

// No display, or one nobody answers at: reported as a failed start-up, with a plain line naming
// DISPLAY, and the program is gone at once with a failure status (a cancelled dialog is what ends
// with 0).
TEST_F(ApplicationTest, WithoutAReachableDisplayItSaysSoAndEndsWithAFailureAtOnce) {
    struct Case {
        const char* what;
        const char* display;
    };
    const Case cases[] = {{"no DISPLAY", ""}, {"DISPLAY naming no server", ":97"}};
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "error.log");
        std::filesystem::remove(directory / "output.txt");
        apptest::Spawned app({VELMORA_BINARY}, directory,
                             {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                             directory / "output.txt");
        auto code = app.exitStatus(5s);
        ASSERT_TRUE(code.has_value()) << c.what << ": still running after 5 s";
        EXPECT_NE(*code, 0) << c.what;
        auto log = lines(fileText(directory / "error.log"));
        auto at = std::find(log.begin(), log.end(), "Window::10 Failed to create application window");
        ASSERT_NE(at, log.end()) << c.what;
        ASSERT_NE(at + 1, log.end()) << c.what;
        EXPECT_EQ(at[1], "Engine::10 Failed to setup the Window Component") << c.what;
        // Standard error has the reports and one plain line about the display.
        std::string output = fileText(directory / "output.txt");
        auto said = lines(output);
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const std::string& l) { return l.rfind("velmora: ", 0) == 0 && l.find("DISPLAY") != std::string::npos; }),
                  1)
            << c.what << ":\n" << output;
        EXPECT_NE(std::find(said.begin(), said.end(), "Engine::10 Failed to setup the Window Component"), said.end())
            << c.what;
        // No GL probed on a driver nobody sees (its probing says things of its own).
        EXPECT_EQ(output.find("XDG_RUNTIME_DIR"), std::string::npos) << c.what;
    }
}

// A normal run ends with 0 with every check the build has on, the sanitizers' leak check included.
TEST_F(ApplicationTest, ANormalRunEndsWithZeroWithTheLeakCheckOn) {
    apptest::XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    auto code = confirmWatchAndEscape(x, directory, {VELMORA_BINARY}, 20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
    EXPECT_EQ(*code, 0);
}

// Under valgrind (where installed): a short run, then Esc. The window and the GL resources made on its
// context go in the right order, so nothing reads or writes freed memory.
TEST_F(ApplicationTest, UnderValgrindNoInvalidAccessUpToTheEnd) {
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build is not run under valgrind";
#endif
    const std::string suppressions = std::string(VELMORA_SOURCE_DIR) + "/tests/integration/valgrind.supp";
    {
        // Some system libraries' start-up code uses instructions this valgrind cannot run (libhwy's
        // timer, loaded with the audio decoder, reads RDTSCP): then nothing of ours can be checked.
        apptest::Spawned probe({"valgrind", "--suppressions=" + suppressions, VELMORA_BINARY, "--help"}, directory, {},
                               directory / "probe.txt");
        ASSERT_TRUE(probe.exitStatus(120s).has_value());
        std::string said = fileText(directory / "probe.txt");
        if (said.find("Unrecognised instruction") != std::string::npos)
            GTEST_SKIP() << "valgrind cannot run the program's libraries here:\n" << said.substr(0, 600);
    }
    apptest::XServer x(directory);
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    auto code = confirmWatchAndEscape(
        x, directory, {"valgrind", "--error-exitcode=99", "--suppressions=" + suppressions, VELMORA_BINARY}, 120s);
    ASSERT_TRUE(code.has_value()) << "still running two minutes after Esc";
    std::string output = fileText(directory / "output.txt");
    EXPECT_EQ(output.find("Invalid read"), std::string::npos) << output;
    EXPECT_EQ(output.find("Invalid write"), std::string::npos) << output;
    EXPECT_EQ(*code, 0) << output;
}

}  // namespace
