// What the process's exit status tells a script: a normal end (Esc, or the dialog cancelled) is 0, a
// start-up that failed after the dialog was confirmed is not.
#include <gtest/gtest.h>

#include "core/EngineAddress.h"
#include "core/Framework.h"
#include "core/iEngine.h"
#include "tests/core/test_engine_fakes.h"

using fakes::EngineTest;
using fakes::world;

namespace {

class ExitStatusTest : public EngineTest {
protected:
    // The framework makes its own context and engine; the fixture's context is not used.
    int runFramework() {
        Framework framework(nullptr, platform::showNormal);
        return framework.run();
    }
    void escapeAtFirstFrame() {
        world().onDesignUpdate = [this](int) {
            windowing.inject(windowing.lastWindow(), platform::messageKeyDown, platform::keyEscape);
        };
    }
};

TEST_F(ExitStatusTest, NormalEndsAreZeroFailedStartUpsAreNot) {
    struct Case {
        const char* what;
        std::function<void(platform::NullWindowing&)> arrange;
        int status;
    };
    const Case cases[] = {
        {"Esc", [](platform::NullWindowing&) {}, 0},
        {"dialog cancelled", [](platform::NullWindowing&) { world().dialogAnswers = {false}; }, 0},
        {"mouse missing (start-up goes on)", [](platform::NullWindowing&) { world().mouseSetup = false; }, 0},
        {"no window", [](platform::NullWindowing& w) { w.failCreate = true; }, Framework::startFailedStatus},
        {"no keyboard", [](platform::NullWindowing&) { world().keyboardSetup = false; }, Framework::startFailedStatus},
        {"no graphics device", [](platform::NullWindowing&) { world().displaySetup = false; },
         Framework::startFailedStatus},
        {"no sound card", [](platform::NullWindowing&) { world().soundCardSetup = false; },
         Framework::startFailedStatus},
    };
    EXPECT_NE(Framework::startFailedStatus, 0);
    for (const Case& c : cases) {
        world() = fakes::World{};
        windowing.failCreate = false;
        c.arrange(windowing);
        escapeAtFirstFrame();
        EXPECT_EQ(runFramework(), c.status) << c.what;
        EXPECT_EQ(EngineAddress(), nullptr) << c.what;
    }
}

}  // namespace
