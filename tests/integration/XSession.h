#pragma once
// What the application tests share: the program started in a folder of its own, an X server of the
// test's own, the window found by its title, and screenshots read back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

#include <gtest/gtest.h>

#include "support/ScratchDirectory.h"

extern char** environ;

namespace xsession {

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

// In a sanitizer build the program keeps every memory check but the leak check at exit: by then the X
// display has been closed and Mesa's driver unloaded with it, and what the driver still holds can no
// longer be told apart from a leak (it stays reachable when the driver is never unloaded). The
// leaks of the program's own code are checked by the engine and render tiers, which run in-process.
inline std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return (options && *options ? std::string(options) + ":" : std::string()) + "detect_leaks=0";
}

// The title of the program's window, as an xdotool search pattern.
inline const std::string programTitle = "^velmora \\(Controller - Z Axis Near to Far\\)$";

// The program's window once the server has one titled `title` (an xdotool pattern); empty when
// none appears within `limit` or the program ends first.
inline std::string findWindow(const XServer& x, Spawned& app, const std::string& title, Clock::duration limit) {
    for (auto end = Clock::now() + limit; Clock::now() < end && app.running();) {
        std::string found = x.run("xdotool search --name '" + title + "'");
        if (!found.empty()) return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// A screenshot of the window; empty when none could be taken.
inline std::optional<Picture> screenshot(const XServer& x, const std::string& window) {
    return readPpm(x.run("import -window " + window + " -depth 8 ppm:-"));
}

// The program run where a user runs it, a folder holding a copy of resources/ (error.log lands there),
// on an X server of the test's own. Its output and error.log are shown when the test fails.
class ProgramTest : public ::testing::Test {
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

    // Starts the server and the program (with these options) and finds the program's window; a fatal
    // failure when any of them is missing.
    void start(const std::vector<std::string>& options = {}) {
        std::vector<std::string> command{VELMORA_BINARY};
        command.insert(command.end(), options.begin(), options.end());
        launch(command, {});
    }
    // The same for another program, with `environment` added to its own.
    void start(const char* binary, std::map<std::string, std::string> environment = {}) {
        launch({binary}, std::move(environment));
    }
    void launch(const std::vector<std::string>& command, std::map<std::string, std::string> environment) {
        x.emplace(directory);
        ASSERT_FALSE(x->name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
        environment.insert({{"DISPLAY", x->name},
                            {"WAYLAND_DISPLAY", ""},
                            {"SDL_VIDEODRIVER", ""},
                            {"ASAN_OPTIONS", withoutLeakCheck()}});
        app.emplace(command, directory, environment, directory / "output.txt");
        ASSERT_TRUE(app->started());
        window = findWindow(*x, *app, programTitle, 60s);
        ASSERT_TRUE(app->running()) << "the program ended before its window appeared";
        ASSERT_FALSE(window.empty()) << "no window of the program; the server has:\n" << x->run("xwininfo -root -tree");
    }

    // Esc ends the program with 0, and it has reported no error.
    void escapeEndsItCleanly() {
        x->run("timeout 10 xdotool windowfocus --sync " + window);
        x->run("xdotool key Escape");
        std::optional<int> code = app->exitStatus(20s);
        ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(fileText(directory / "error.log"), "");
    }

    testsupport::ScratchDirectory scratch;
    const fs::path& directory = scratch.where();
    std::optional<XServer> x;
    std::optional<Spawned> app;
    std::string window;
};

}  // namespace xsession
