// The input components in the engine's start-up, on the headless backends: a keyboard that cannot be
// set up stops it, a mouse that cannot does not.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "InputTesting.h"
#include "app/HeadlessPlatform.h"
#include "core/iEngine.h"
#include "platform/null/NullWindowing.h"

namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

class EngineInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        backends = std::make_unique<HeadlessPlatform>(HeadlessBackends{.windowing = &windowing, .input = &input});
    }
    void TearDown() override {
        backends.reset();
        InputTest::TearDown();
    }

    platform::NullWindowing windowing;
    std::unique_ptr<HeadlessPlatform> backends;
};

struct StartUp {
    const char* what;
    std::function<void(platform::NullInput&)> fault;
    const char* deviceMessage;
    const char* engineMessage;
    bool active;
};

TEST_F(EngineInputTest, AKeyboardThatCannotBeSetUpStopsStartUpAndAMouseDoesNot) {
    const StartUp cases[] = {
        {"keyboard", [](platform::NullInput& in) { in.keyboard.failCreate = true; },
         "Keyboard::10 Failed to obtain an Interface to system keyboard", "Engine::13 Failed to setup the Keyboard Component",
         false},
        {"keyboard buffer", [](platform::NullInput& in) { in.keyboard.failBufferSize = true; },
         "Keyboard::13 Failed to set size of keyboard buffer", "Engine::13 Failed to setup the Keyboard Component", false},
        {"mouse", [](platform::NullInput& in) { in.mouse.failFormat = true; },
         "Mouse::11 Failed to set the data format for mouse", "Engine::11 Failed to setup the Mouse Component", true},
        {"nothing", [](platform::NullInput&) {}, "", "", true},
    };
    for (const StartUp& c : cases) {
        input.keyboard = {};
        input.mouse = {};
        c.fault(input);
        std::remove("error.log");
        iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
        EXPECT_EQ(engine->isActive(), c.active) << c.what;
        engine->Delete();
        if (*c.deviceMessage) {
            EXPECT_THAT(errors(), Contains(c.deviceMessage)) << c.what;
            EXPECT_THAT(errors(), Contains(c.engineMessage)) << c.what;
        } else {
            EXPECT_THAT(errors(), Not(Contains(StartsWith("Engine::1")))) << c.what;
            EXPECT_THAT(errors(), Not(Contains(StartsWith("Keyboard")))) << c.what;
        }
    }
}

}  // namespace
