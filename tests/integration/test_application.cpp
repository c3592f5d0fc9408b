// The real program: under an X server of the test's own it opens its window, and Esc ends it with 0
// (also in a sanitizer build, leak check included, and under valgrind without an invalid access); with
// no display, or one it cannot reach, it says why and ends at once with a failure status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const title = "velmora (Controller - Z Axis Near to Far)";

// How soon the program must be gone after Esc. A sanitizer build runs (and unwinds) several times
// slower, so it gets more room there; the plain build is held to the second.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto exitLimit = 5s;
#else
constexpr auto exitLimit = 1s;
#endif

// The environment the program runs in: this one's with `set` added. A sanitizer build keeps its leak
// check on: the program keeps Mesa's driver loaded, so nothing is stranded in an unloaded module.
std::vector<std::pair<std::string, std::string>> programEnvironment(std::vector<std::pair<std::string, std::string>> set) {
    return set;
}

// A child process; killed when the object goes if it is still running.
class Process {
public:
    // Runs `argv` in `directory` with `set` added to the environment and `unset` taken from it; its
    // output goes to `output`.
    Process(std::vector<std::string> argv, const std::filesystem::path& directory,
            std::vector<std::pair<std::string, std::string>> set, std::vector<std::string> unset,
            const std::filesystem::path& output, int keepFd = -1) {
        pid = fork();
        if (pid == 0) {
            if (chdir(directory.c_str()) != 0) _exit(126);
            for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
            for (const auto& name : unset) unsetenv(name.c_str());
            int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd) close(fd);
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Process() {
        if (pid > 0 && !status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status once the process has ended within `limit`; empty while it still runs.
    std::optional<int> waitFor(Clock::duration limit) {
        auto end = Clock::now() + limit;
        while (!status) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            if (Clock::now() >= end) break;
            std::this_thread::sleep_for(2ms);
        }
        return status;
    }
    void terminate() {
        if (pid > 0 && !status) kill(pid, SIGTERM);
    }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
            std::cerr << "--- program output\n" << readFile(directory / "output.txt");
            std::cerr << "--- error.log\n" << readFile(directory / "error.log");
        }
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::filesystem::path directory;
};

// An X server on a display number it picks itself (-displayfd), so tests never collide.
class Xvfb {
public:
    explicit Xvfb(const std::filesystem::path& log) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                "1024x768x24", "-nolisten", "tcp"},
                       std::filesystem::current_path(), std::vector<std::pair<std::string, std::string>>{},
                       std::vector<std::string>{}, log, fds[1]);
        close(fds[1]);
        std::string number;
        auto end = Clock::now() + 20s;
        pollfd p{fds[0], POLLIN, 0};
        while (Clock::now() < end && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 100) <= 0) continue;
            char c[16];
            ssize_t n = read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos) display = ":" + number.substr(0, number.find('\n'));
    }
    ~Xvfb() {
        if (server) {
            server->terminate();
            server->waitFor(5s);
        }
    }

    // Runs a command against this display; its standard output.
    std::string query(const std::string& command) const {
        std::string output;
        std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
            pclose(pipe);
        }
        return output;
    }

    std::string display;

private:
    std::optional<Process> server;
};

int field(const std::string& text, const std::string& name) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex(name + ":\\s*(-?\\d+)"))) return std::stoi(m[1]);
    return -1;
}

TEST_F(ApplicationTest, OpensItsWindowUnderXAndEscapeEndsItWithZeroWithinASecond) {
    Xvfb x(directory / "xvfb.txt");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << readFile(directory / "xvfb.txt");

    Process app({VELMORA_BINARY}, directory, programEnvironment({{"DISPLAY", x.display}}),
                {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, directory / "output.txt");

    std::string window;
    for (auto end = Clock::now() + 20s; window.empty() && Clock::now() < end;) {
        ASSERT_FALSE(app.waitFor(0s)) << "the program ended before its window appeared";
        std::string found = x.query(std::string("xdotool search --name '^") + "velmora \\(Controller - Z Axis Near to Far\\)$'");
        window = found.substr(0, found.find('\n'));
        if (window.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window.empty()) << "no window titled " << title;
    EXPECT_EQ(x.query("xdotool getwindowname " + window), std::string(title) + "\n");

    // No window manager: the window is its own client area.
    std::string info = x.query("xwininfo -id " + window);
    EXPECT_EQ(field(info, "Width"), 800) << info;
    EXPECT_EQ(field(info, "Height"), 600) << info;

    ASSERT_FALSE(app.waitFor(0s)) << "the program ended by itself";
    x.query("timeout 5 xdotool windowfocus --sync " + window);
    x.query("xdotool key Escape");
    auto code = app.waitFor(exitLimit);
    ASSERT_TRUE(code.has_value()) << "still running " << std::chrono::duration<double>(exitLimit).count()
                                  << " s after Esc";
    EXPECT_EQ(*code, 0);
}

// No display, or one nobody answers at: reported as a failed start-up, with a plain line naming
// DISPLAY, and the program is gone at once with a failure status (a cancelled dialog is what ends
// with 0).
TEST_F(ApplicationTest, WithoutAReachableDisplayItSaysSoAndEndsWithAFailureAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> set;
        std::vector<std::string> unset;
    };
    const Case cases[] = {
        {"no DISPLAY", {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
        {"DISPLAY naming no server", {{"DISPLAY", ":97"}}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "error.log");
        std::filesystem::remove(directory / "output.txt");
        Process app({VELMORA_BINARY}, directory, programEnvironment(c.set), c.unset, directory / "output.txt");
        auto code = app.waitFor(5s);
        ASSERT_TRUE(code.has_value()) << c.what << ": still running after 5 s";
        EXPECT_NE(*code, 0) << c.what;
        auto log = lines(readFile(directory / "error.log"));
        auto at = std::find(log.begin(), log.end(), "Window::10 Failed to create application window");
        ASSERT_NE(at, log.end()) << c.what;
        ASSERT_NE(at + 1, log.end()) << c.what;
        EXPECT_EQ(at[1], "Engine::10 Failed to setup the Window Component") << c.what;
        // Standard error has the reports and one plain line about the display.
        auto said = lines(readFile(directory / "output.txt"));
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](const std::string& l) { return l.rfind("velmora: ", 0) == 0 && l.find("DISPLAY") != std::string::npos; }),
                  1)
            << c.what << ":\n" << readFile(directory / "output.txt");
        EXPECT_NE(std::find(said.begin(), said.end(), "Engine::10 Failed to setup the Window Component"), said.end())
            << c.what;
        // No GL probed on a driver nobody sees (its probing says things of its own).
        EXPECT_EQ(readFile(directory / "output.txt").find("XDG_RUNTIME_DIR"), std::string::npos) << c.what;
    }
}

// Under valgrind (where installed): a short run, then Esc. The window and the GL resources made on its
// context go in the right order, so nothing reads or writes freed memory.
TEST_F(ApplicationTest, UnderValgrindNoInvalidAccessUpToTheEnd) {
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build is not run under valgrind";
#endif
    Xvfb x(directory / "xvfb.txt");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << readFile(directory / "xvfb.txt");
    const std::string suppressions = std::string(VELMORA_SOURCE_DIR) + "/tests/integration/valgrind.supp";
    Process app({"valgrind", "--error-exitcode=99", "--suppressions=" + suppressions, VELMORA_BINARY}, directory,
                programEnvironment({{"DISPLAY", x.display}}), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                directory / "output.txt");
    std::string window;
    for (auto end = Clock::now() + 120s; window.empty() && Clock::now() < end;) {
        ASSERT_FALSE(app.waitFor(0s)) << "the program ended before its window appeared";
        std::string found = x.query("xdotool search --name '^velmora \\(Controller - Z Axis Near to Far\\)$'");
        window = found.substr(0, found.find('\n'));
        if (window.empty()) std::this_thread::sleep_for(200ms);
    }
    ASSERT_FALSE(window.empty()) << "no window titled " << title;
    std::this_thread::sleep_for(2s);  // a few frames
    x.query("timeout 20 xdotool windowfocus --sync " + window);
    x.query("xdotool key Escape");
    auto code = app.waitFor(120s);
    ASSERT_TRUE(code.has_value()) << "still running two minutes after Esc";
    std::string output = readFile(directory / "output.txt");
    EXPECT_EQ(output.find("Invalid read"), std::string::npos) << output;
    EXPECT_EQ(output.find("Invalid write"), std::string::npos) << output;
    EXPECT_EQ(*code, 0) << output;
}

}  // namespace
