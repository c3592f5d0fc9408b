#pragma once
// The real program as a user runs and watches it: started in a folder of its own, under an X server of
// the test's own or with no display at all, and what its pictures show.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/GraphicsImage.h"
#include "support/ScratchDirectory.h"

extern char** environ;

namespace matchtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started with posix_spawn in `directory`, its environment this one's with `changes` applied
// (an empty value removes the variable), its output appended to `output`. It inherits no other file of
// ours, except `passed`, which it gets as descriptor 3. Killed if still running when the object goes.
class Spawned {
public:
    Spawned(const std::vector<std::string>& argv, const fs::path& directory,
            const std::map<std::string, std::string>& changes, const fs::path& output, int passed = -1) {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            if (!changes.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (!value.empty()) environment.push_back(name + "=" + value);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (passed >= 0) posix_spawn_file_actions_adddup2(&actions, passed, 3);
        posix_spawn_file_actions_addclosefrom_np(&actions, passed >= 0 ? 4 : 3);
        std::vector<char*> args, env;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        env.push_back(nullptr);
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Spawned() {
        if (running()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    bool started() const { return pid > 0; }
    bool running() { return started() && !exitStatus(0s); }
    void stop() {
        if (running()) kill(pid, SIGTERM);
    }

    // The exit code (128 + signal when killed) once the program has ended within `limit`.
    std::optional<int> exitStatus(Clock::duration limit) {
        for (auto end = Clock::now() + limit; !status && pid > 0;) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid)
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            else if (Clock::now() >= end)
                break;
            else
                std::this_thread::sleep_for(10ms);
        }
        return status;
    }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

// An X server on a display number it chooses itself and writes to a pipe (-displayfd), so that
// parallel tests never meet.
class XServer {
public:
    XServer(const fs::path& directory) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // The write end goes to the server as its descriptor 3.
        server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                                                "tcp"},
                       directory, std::map<std::string, std::string>{}, directory / "xvfb.txt", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        for (auto end = Clock::now() + 30s; Clock::now() < end && number.find('\n') == std::string::npos;) {
            if (poll(&ready, 1, 100) <= 0) continue;
            char c[16];
            ssize_t n = read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos) name = ":" + number.substr(0, number.find('\n'));
    }
    ~XServer() {
        if (server) {
            server->stop();
            server->exitStatus(5s);
        }
    }

    // The standard output of a command run against this display.
    std::string run(const std::string& command) const {
        std::string output;
        if (FILE* pipe = popen(("DISPLAY=" + name + " " + command + " 2>/dev/null").c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
            pclose(pipe);
        }
        return output;
    }

    std::string name;

private:
    std::optional<Spawned> server;
};

struct Picture {
    int width = 0, height = 0;
    std::string rgb;  // three bytes a pixel, rows top first
};

// A binary PPM (P6, 8 bits a channel) as the screenshot tool writes it.
inline std::optional<Picture> readPpm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int maximum = 0;
    Picture picture;
    if (!(in >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255) return {};
    in.get();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    if (!in.read(picture.rgb.data(), static_cast<std::streamsize>(picture.rgb.size()))) return {};
    return picture;
}

// The shades the stones show: the top of a box lit by the design's light from above (measured once on
// the real backend: red (255, 0..5, 41..46), green (0..4, 255, 41..46) in the middle rows; the
// highlight of the light lifts the other channels on the rows farthest up).
inline bool redStone(int r, int g, int b) { return r >= 230 && g <= 90 && b >= 20 && b <= 130; }
inline bool greenStone(int r, int g, int b) { return g >= 230 && r <= 90 && b >= 20 && b <= 130; }
inline bool white(int r, int g, int b) { return r >= 240 && g >= 240 && b >= 240; }

// What a screenshot shows: stone pixels on the board, and white pixels inside and outside the heads-up
// panel (left 0.72, top 0.01, width 0.27, height 0.43 of the 800 x 600 client area: 576..792, 6..264).
struct Census {
    int red = 0, green = 0, whiteInPanel = 0, whiteElsewhere = 0, stoneInPanel = 0;

    explicit Census(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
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

inline std::ostream& operator<<(std::ostream& os, const Census& c) {
    return os << "red " << c.red << ", green " << c.green << ", white in the panel " << c.whiteInPanel
              << ", white elsewhere " << c.whiteElsewhere << ", stone colours in the panel " << c.stoneInPanel;
}

// A PNG as the program's --screenshot writes it; nothing when it cannot be read.
inline std::optional<Picture> readPng(const fs::path& path) {
    platform::RgbaImage image;
    if (!platform::loadImageFile(path.c_str(), 0, 0, 0, image)) return {};
    Picture picture{image.width, image.height, {}};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        picture.rgb.append(reinterpret_cast<const char*>(&image.pixels[i]), 3);
    return picture;
}

// The stones of a board, row by row: +1 the first player's, -1 the second's, 0 none.
using Stones = std::array<int, 225>;

inline int count(const Stones& stones) {
    int n = 0;
    for (int s : stones) n += s != 0;
    return n;
}

inline std::string drawn(const Stones& stones) {
    std::string text;
    for (int i = 0; i < 225; ++i) text += std::string(stones[i] > 0 ? "x" : stones[i] < 0 ? "o" : ".") + (i % 15 == 14 ? "\n" : "");
    return text;
}

// The stones an 800 x 600 picture of the board shows, read at the middle of each square. The camera
// looks straight down from 300 above the board's plane at stone tops 352.5 below it, with a field of
// view of 0.9 over the 600 rows; a stone at (row, col) lies at x = col 20 - 200, z = 140 - row 20.
inline Stones stonesIn(const Picture& p) {
    const double pixelsPerUnit = 300.0 / std::tan(0.45) / 352.5;
    Stones stones{};
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col) {
            long x = std::lround(400 + pixelsPerUnit * (col * 20 - 200));
            long y = std::lround(300 - pixelsPerUnit * (140 - row * 20));
            const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
            stones[row * 15 + col] = redStone(c[0], c[1], c[2]) ? 1 : greenStone(c[0], c[1], c[2]) ? -1 : 0;
        }
    return stones;
}

// The last board velmora-match --seed N --board draws: the match's end.
inline Stones toolStones(long long seed) {
    Stones stones{};
    std::string command = std::string(VELMORA_MATCH_PATH) + " --board --seed " + std::to_string(seed);
    std::vector<std::string> rows;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string cells;
            for (const char* c = line; *c; ++c)
                if (*c == 'x' || *c == 'o' || *c == '.') cells += *c;
            if (cells.size() == 15) rows.push_back(cells);
        }
        pclose(pipe);
    }
    if (rows.size() < 15) return stones;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col) {
            char c = rows[rows.size() - 15 + row][col];
            stones[row * 15 + col] = c == 'x' ? 1 : c == 'o' ? -1 : 0;
        }
    return stones;
}

// In a sanitizer build the program keeps every memory check but the leak check at exit: by then the X
// display has been closed and Mesa's driver unloaded with it, and what the driver still holds can no
// longer be told apart from a leak (it stays reachable when the driver is never unloaded). The
// leaks of the program's own code are checked by the engine and render tiers, which run in-process.
inline std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return (options && *options ? std::string(options) + ":" : std::string()) + "detect_leaks=0";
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

// The program's window on the server, once it shows; empty when none appeared within the time, or
// the program ended first.
inline std::string findWindow(const XServer& x, Spawned& app, Clock::duration limit) {
    for (auto end = Clock::now() + limit; Clock::now() < end && app.running();) {
        std::string found = x.run("xdotool search --name '^velmora \\(Controller - Z Axis Near to Far\\)$'");
        if (!found.empty()) return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// Esc in the program's window, as a user ends it: the program is gone within 20 s with 0 and has
// reported nothing in error.log.
inline void expectEscapeEndsItCleanly(const XServer& x, const std::string& window, Spawned& app,
                                      const fs::path& directory) {
    x.run("timeout 10 xdotool windowfocus --sync " + window);
    x.run("xdotool key Escape");
    std::optional<int> code = app.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

}  // namespace matchtest
