#pragma once
// The real program under an X server of the test's own: start it, find its windows, press keys in
// them, take their pictures. Starting through the configuration dialog is one call; ProgramTest
// does it for a test, in a folder of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDirectory.h"

namespace apptest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long the program may take to show its first window: a sanitizer build on a machine busy with
// other tests can take most of a minute.
constexpr auto startLimit = std::chrono::seconds(120);

// The titles of the program's two windows, as patterns for xdotool's search (the showcase's are the
// same).
extern const char* const matchTitle;
extern const char* const dialogTitle;

std::string fileText(const fs::path& path);

// A program started with posix_spawn in `directory`, its environment this one's with `changes` applied
// (an empty value removes the variable), its output appended to `output`. It inherits no other file of
// ours, except `passed`, which it gets as descriptor 3. Killed if still running when the object goes.
class Spawned {
public:
    Spawned(const std::vector<std::string>& argv, const fs::path& directory,
            const std::map<std::string, std::string>& changes, const fs::path& output, int passed = -1);
    ~Spawned();
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    bool started() const { return pid > 0; }
    bool running() { return started() && !exitStatus(std::chrono::seconds(0)); }
    void stop();
    // Sends the signal to the program alone (not to what it started).
    void signal(int number);
    // The exit code (128 + signal when killed) once the program has ended within `limit`.
    std::optional<int> exitStatus(Clock::duration limit);

private:
    int pid = -1;
    std::optional<int> status;
};

// An X server (1024 x 768) on a display number it chooses itself, so that parallel tests never meet.
class XServer {
public:
    explicit XServer(const fs::path& directory);
    ~XServer();

    // The standard output of a command run against this display.
    std::string run(const std::string& command) const;
    // Gives the window the keyboard (as a window manager would on a click), then types the keys
    // (xdotool's names, blank-separated).
    void keys(const std::string& window, const std::string& names) const;

    std::string name;

private:
    std::optional<Spawned> server;
};

struct Picture {
    int width = 0, height = 0;
    std::string rgb;  // three bytes a pixel, rows top first
    const unsigned char* at(int x, int y) const {
        return reinterpret_cast<const unsigned char*>(&rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
    }
};

// A binary PPM (P6, 8 bits a channel) as the screenshot tool writes it; nothing when it is not one.
std::optional<Picture> readPpm(const std::string& data);

// The program (`binary`: the match's or the showcase's), run where a user runs it (`directory` holds
// resources/; error.log lands there), under the server; its leak check at exit is off (see
// withoutLeakCheck). `environment` adds to (or, with an empty value, removes from) what it inherits.
class ProgramUnderX {
public:
    ProgramUnderX(const XServer& x, const fs::path& directory, const std::vector<std::string>& options = {},
                  const char* binary = VELMORA_BINARY, std::map<std::string, std::string> environment = {});

    // The first shown window whose title matches `title` within `limit`; empty when none came or the
    // program ended first.
    std::string window(const char* title, Clock::duration limit);
    // Whether a window of that title is shown now.
    bool has(const char* title) const;
    // A screenshot of the window; nothing when none could be taken.
    std::optional<Picture> picture(const std::string& window) const;
    // Starts the match as a user does: Enter in the dialog. The match window, empty when it did not
    // come (the reason is printed).
    std::string confirmDialog();
    // xwininfo's number after `field:` for the window; -1 when it has none.
    int geometry(const std::string& window, const std::string& field) const;

    const XServer& x;
    Spawned process;
};

// In a sanitizer build the program keeps every memory check but the leak check at exit: by then the
// X display has been closed and Mesa's driver unloaded with it, and what the driver still holds can
// no longer be told apart from a leak. The program's own code is leak-checked by the unit tiers.
std::string withoutLeakCheck();

// A test of the program run where a user runs it: a scratch folder holding a copy of resources/
// (error.log lands there), an X server of the test's own. The program's output and error.log are
// printed when the test fails.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server and the program (with these options and environment) and confirms the dialog
    // with Enter; the main window in `window`. A fatal failure when any of them is missing.
    void start(const std::vector<std::string>& options = {}, const char* binary = VELMORA_BINARY,
               std::map<std::string, std::string> environment = {});
    // Esc ends the program with 0, and it has reported no error.
    void escapeEndsItCleanly();
    // A screenshot of the main window; nothing when none could be taken.
    std::optional<Picture> screenshot() const { return app->picture(window); }

    // Screenshots of the main window, each seen as a View (constructed from the Picture), every
    // `every` until `done` holds for one or `limit` has passed; the last View in `seen`. Each must be
    // the whole 800 x 600 client area, and the program still running (fatal failures otherwise).
    template <class View, class Done>
    void watch(std::optional<View>& seen, Done done, Clock::duration limit = std::chrono::seconds(90),
               Clock::duration every = std::chrono::milliseconds(500)) {
        for (auto end = Clock::now() + limit; Clock::now() < end;) {
            ASSERT_TRUE(app->process.running()) << "the program ended by itself";
            if (std::optional<Picture> shot = screenshot()) {
                ASSERT_EQ(shot->width, 800);
                ASSERT_EQ(shot->height, 600);
                seen.emplace(*shot);
                if (done(*seen)) return;
            }
            std::this_thread::sleep_for(every);
        }
    }

    testsupport::ScratchDirectory scratch;
    const fs::path& directory = scratch.where();
    std::optional<XServer> x;
    std::optional<ProgramUnderX> app;
    std::string window;
};

}  // namespace apptest
