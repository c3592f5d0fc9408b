#pragma once
// Recording stand-ins for the engine's components, a test clock and a fixture that runs the engine on
// the headless window backend. Every call the engine makes lands in one journal, "component.operation".
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "platform/Clock.h"
#include "platform/null/NullWindowing.h"

class iContext;
class iEngine;

namespace fakes {

// What the fakes record and how they answer; reset by the fixture before each test.
struct World {
    std::vector<std::string> journal;
    // configure() answers, in order; true once they run out.
    std::deque<bool> dialogAnswers;
    bool keyboardSetup = true, mouseSetup = true, joystickSetup = true;
    bool displaySetup = true, soundCardSetup = true;
    bool joystickInterrogate = true;
    // The `now` each design update received.
    std::vector<int> frameTimes;
    // Runs after the design's update, with the number of updates so far.
    std::function<void(int)> onDesignUpdate;
};
World& world();

// The journal entries that equal one of `names`, in order.
std::vector<std::string> only(const std::vector<std::string>& names);
// The journal from the first entry equal to `from` (inclusive) onward, `count` entries.
std::vector<std::string> slice(const std::string& from, std::size_t count, std::size_t occurrence = 1);
int count(const std::string& entry);

// Milliseconds that advance by `step` on every read. A loop that keeps reading without ever getting
// anywhere is stopped with the quit code -1, so a stalled engine fails its test instead of hanging it.
class StepClock : public platform::Clock {
public:
    std::uint32_t time = 1000;
    std::uint32_t step = 1;
    int readsLeft = 1000000;
    std::uint32_t milliseconds() override {
        if (--readsLeft == 0) platform::windowing().postQuit(-1);
        std::uint32_t t = time;
        time += step;
        return t;
    }
};

// Installs the headless platform with these windows and the step clock (app/HeadlessPlatform), and the
// recording factories (the window is the real
// one, wrapped so its engine-facing calls are journalled), in a fresh temporary working directory.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the engine (which runs start-up); the context is a real one.
    iEngine* start();
    // The lines error.log holds.
    std::vector<std::string> logLines() const;
    // The user presses a key in the application window.
    void press(std::uintptr_t key);

    platform::NullWindowing windowing;
    StepClock clock;
    iContext* context = nullptr;
    iEngine* engine = nullptr;

private:
    std::unique_ptr<HeadlessPlatform> backends;
    std::string previousDirectory;
    std::string directory;
};

}  // namespace fakes
