/*
 * Starts a private X server and the program under test as child processes, then drives and
 * observes the program through command-line X tools. ProgramTest::start fixes the order: the
 * server must have reported its display name before the program starts, because that name goes
 * into the program's environment, and the window id that confirmDialog returns is what later key
 * presses and screenshots address. Waits for windows and exits poll against a deadline. Process
 * state rests on Spawned's pid and cached status: once the status is set, the child has been
 * reaped and is not signalled again.
 */
#include "ProgramUnderX.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace apptest {

using namespace std::chrono_literals;

const char* const matchTitle = "^velmora \\(Controller - Z Axis Near to Far\\)$";
const char* const dialogTitle = "^Configure velmora - Controller$";

// A missing file reads as empty text, so a program that never created error.log counts as having
// reported nothing.
std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Spawned::Spawned(const std::vector<std::string>& argv, const fs::path& directory,
                 const std::map<std::string, std::string>& changes, const fs::path& output, int passed) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        // Every name in `changes` is dropped here, even one that gets a new value below, so no
        // variable appears twice in the child's environment.
        if (!changes.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) environment.push_back(name + "=" + value);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order added. The folder change comes first, so a
    // relative `output` is resolved inside `directory`; descriptor 2 is copied from 1 only once 1
    // is the output file; and `passed` is copied to 3 before the closing step, which would
    // otherwise take it away.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passed >= 0) posix_spawn_file_actions_adddup2(&actions, passed, 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, passed >= 0 ? 4 : 3);
    std::vector<char*> args, env;
    // These pointers borrow the strings' own storage, so `argv` and `environment` must stay
    // unchanged until the spawn call returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    env.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data()) == 0) pid = child;
    posix_spawn_file_actions_destroy(&actions);
}

Spawned::~Spawned() {
    // running() also reaps a child that has already ended, so the kill reaches only a pid still
    // held by our child. The wait afterwards leaves no zombie.
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

void Spawned::stop() { signal(SIGTERM); }

void Spawned::signal(int number) {
    if (running()) kill(pid, number);
}

std::optional<int> Spawned::exitStatus(Clock::duration limit) {
    // The child is asked before the clock is read, so a limit of zero still checks once, which
    // running() relies on. The result is kept because a child can be reaped only once.
    for (auto end = Clock::now() + limit; !status && pid > 0;) {
        int raw = 0;
        // An exit with 3 gives 3; an end by SIGTERM (15) gives 128 + 15 = 143.
        if (waitpid(pid, &raw, WNOHANG) == pid)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else if (Clock::now() >= end)
            break;
        else
            std::this_thread::sleep_for(10ms);
    }
    return status;
}

XServer::XServer(const fs::path& directory) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // The write end goes to the server as its descriptor 3. Without -noreset the server resets each
    // time its last client leaves, and a program connecting during that reset is refused: the test's
    // own xdotool polls leave and arrive while the program starts.
    server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1024x768x24",
                                            "-nolisten", "tcp"},
                   directory, std::map<std::string, std::string>{}, directory / "xvfb.txt", fds[1]);
    // With our copy of the write end closed, a server that dies early shows up as end of file in
    // the loop below instead of using up the 30 s.
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so only the newline proves it complete: "99\n" becomes
    // ":99". Without one, `name` stays empty, which start() treats as failure.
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

XServer::~XServer() {
    if (server) {
        // A polite end first; if the server outlasts the 5 s, the destructor of `server` kills it.
        server->stop();
        server->exitStatus(5s);
    }
}

std::string XServer::run(const std::string& command) const {
    std::string output;
    if (FILE* pipe = popen(("DISPLAY=" + name + " " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        // Appending by count keeps zero bytes, which the binary pictures read through here
        // contain.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

void XServer::keys(const std::string& window, const std::string& names) const {
    run("timeout 10 xdotool windowfocus --sync " + window);
    // SDL passes a new focus on to the program a moment (0.2 s) after the server reports it; keys
    // typed before then reach no window of the program.
    std::this_thread::sleep_for(400ms);
    run("xdotool key --delay 50 " + names);
}

std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    // The sanitizer lets a later setting override an earlier one, so ours goes last.
    return (options && *options ? std::string(options) + ":" : std::string()) + "detect_leaks=0";
}

ProgramUnderX::ProgramUnderX(const XServer& x, const fs::path& directory, const std::vector<std::string>& options,
                             const char* binary, std::map<std::string, std::string> environment)
    : x(x),
      process([&] {
          std::vector<std::string> argv{binary};
          argv.insert(argv.end(), options.begin(), options.end());
          return argv;
      }(),
              directory,
              [&] {
                  // insert() leaves existing keys alone, so the caller's values win over these
                  // defaults. The empty ones remove variables that could steer the program to a
                  // display other than the test's server.
                  environment.insert({{"DISPLAY", x.name},
                                      {"WAYLAND_DISPLAY", ""},
                                      {"SDL_VIDEODRIVER", ""},
                                      {"ASAN_OPTIONS", withoutLeakCheck()}});
                  return environment;
              }(),
              directory / "output.txt") {}

bool ProgramUnderX::has(const char* title) const {
    // The single quotes keep the shell from touching the pattern's backslashes and parentheses, so
    // a title must not contain a single quote itself.
    return !x.run(std::string("xdotool search --onlyvisible --name '") + title + "'").empty();
}

std::string ProgramUnderX::window(const char* title, Clock::duration limit) {
    for (auto end = Clock::now() + limit; Clock::now() < end && process.running();) {
        std::string found = x.run(std::string("xdotool search --onlyvisible --name '") + title + "'");
        if (!found.empty()) return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

std::optional<Picture> readPpm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int maximum = 0;
    Picture p;
    if (!(in >> magic >> p.width >> p.height >> maximum) || magic != "P6" || maximum != 255) return {};
    // Exactly one separator byte follows the maximum. Skipping all whitespace could swallow a
    // first pixel whose value happens to be that of a blank.
    in.get();
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    if (!in.read(p.rgb.data(), static_cast<std::streamsize>(p.rgb.size()))) return {};
    return p;
}

std::optional<Picture> ProgramUnderX::picture(const std::string& window) const {
    // A capture can hang on a window that goes away meanwhile.
    return readPpm(x.run("timeout 10 import -window " + window + " -depth 8 ppm:-"));
}

std::string ProgramUnderX::confirmDialog() {
    std::string dialog = window(dialogTitle, startLimit);
    if (dialog.empty()) {
        std::cerr << "no configuration dialog; the server has:\n" << x.run("xwininfo -root -tree");
        return {};
    }
    x.keys(dialog, "Return");
    std::string match = window(matchTitle, 60s);
    if (match.empty()) std::cerr << "no match window after Enter; the server has:\n" << x.run("xwininfo -root -tree");
    return match;
}

int ProgramUnderX::geometry(const std::string& window, const std::string& field) const {
    std::smatch m;
    std::string info = x.run("xwininfo -id " + window);
    // `field` becomes part of the expression; with "Width", a line "Width: 800" gives 800.
    if (std::regex_search(info, m, std::regex(field + ":\\s*(-?\\d+)"))) return std::stoi(m[1]);
    return -1;
}

void ProgramTest::SetUp() {
    ASSERT_FALSE(directory.empty());
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "resources", directory / "resources", fs::copy_options::recursive);
}

void ProgramTest::TearDown() {
    if (HasFailure()) {
        std::cerr << "--- program output\n" << fileText(directory / "output.txt");
        std::cerr << "--- error.log\n" << fileText(directory / "error.log");
    }
}

void ProgramTest::start(const std::vector<std::string>& options, const char* binary,
                        std::map<std::string, std::string> environment) {
    x.emplace(directory);
    ASSERT_FALSE(x->name.empty()) << "Xvfb did not start: " << fileText(directory / "xvfb.txt");
    app.emplace(*x, directory, options, binary, std::move(environment));
    ASSERT_TRUE(app->process.started());
    window = app->confirmDialog();
    // Checked before the window id, so that a program that ended is reported as such and not
    // merely as a missing window.
    ASSERT_TRUE(app->process.running()) << "the program ended before its window appeared";
    ASSERT_FALSE(window.empty());
}

void ProgramTest::escapeEndsItCleanly() {
    x->keys(window, "Escape");
    std::optional<int> code = app->process.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running 20 s after Esc";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

}  // namespace apptest
