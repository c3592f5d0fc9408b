// A start-up that fails once the window is there shows its report in a box and waits for OK. Ended by
// a signal while the box waits, the program takes the box (shown from a process of its own) and its
// window with it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <thread>

#include "ProgramUnderX.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::Clock;
using apptest::fileText;

// The box's title is a property xdotool does not read: the server's tree of windows names it.
bool boxShown(const apptest::XServer& x) { return x.run("xwininfo -root -tree").find("\"Error\":") != std::string::npos; }

// The processes still running the program's binary in `directory`: the program and what it forked.
std::vector<pid_t> programsIn(const fs::path& directory) {
    std::vector<pid_t> found;
    std::error_code ignored;
    const fs::path binary = fs::canonical(VELMORA_BINARY, ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (fs::read_symlink(entry.path() / "exe", ignored) == binary &&
            fs::read_symlink(entry.path() / "cwd", ignored) == directory)
            found.push_back(std::stoi(pid));
    }
    return found;
}

class FatalBoxTest : public apptest::ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(FatalBoxTest, ASignalWhileTheBoxWaitsEndsTheBoxAndTheWindowWithTheProgram) {
    const int signal = GetParam();
    x.emplace(directory);
    ASSERT_FALSE(x->name.empty()) << "Xvfb did not start";
    // A GL older than the device needs: the dialog cannot be shown (the defaults are taken), the window
    // comes, and the graphics device cannot be made on it.
    app.emplace(*x, directory, std::vector<std::string>{}, VELMORA_BINARY,
                std::map<std::string, std::string>{{"MESA_GL_VERSION_OVERRIDE", "3.0"}});
    for (auto end = Clock::now() + apptest::startLimit; !boxShown(*x) && app->process.running() && Clock::now() < end;)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(boxShown(*x)) << x->run("xwininfo -root -tree");
    EXPECT_TRUE(app->has(apptest::matchTitle));
    EXPECT_NE(fileText(directory / "error.log").find("Engine::14 Failed to set up the GraphicsCard Component"),
              std::string::npos);

    app->process.signal(signal);
    std::optional<int> code = app->process.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after the signal";
    EXPECT_EQ(*code, 128 + signal);
    bool gone = false;
    for (auto end = Clock::now() + 10s; !gone && Clock::now() < end;) {
        gone = !boxShown(*x) && !app->has(apptest::matchTitle) && programsIn(directory).empty();
        if (!gone) std::this_thread::sleep_for(100ms);
    }
    std::vector<pid_t> left = programsIn(directory);
    EXPECT_TRUE(gone) << "left behind: " << left.size() << " processes, windows:\n" << x->run("xwininfo -root -tree");
    for (pid_t pid : left) kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInterrupt, FatalBoxTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
