#pragma once
// Input components on the headless backend: a scratch directory for error.log, a fresh context, the
// scripted devices, and a window handle to hand over (never looked into).
#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/iContext.h"
#include "platform/null/NullInput.h"
#include "support/ScratchDirectory.h"

// A fault of a device's set-up step and the message it is reported with.
struct SetupFault {
    bool platform::NullInput::Source::*fault;
    const char* message;
};

class InputTest : public ::testing::Test {
protected:
    // Installed before the fixtures built on this one make their components.
    InputTest() { platform::useNullInput(&input); }
    void SetUp() override { ASSERT_FALSE(scratch.where().empty()); }
    void TearDown() override { platform::useNullInput(nullptr); }

    static std::vector<std::string> errors() { return testsupport::ScratchDirectory::errors(); }
    // The keys that read pressed, by key number.
    // The context answers for keys only through actions, so the first action is bound to each key in turn.
    std::vector<int> pressedKeys() const {
        std::vector<int> keys;
        const int bound = context->boundKey(ACTION_ROLL_BOXES);
        for (int key = 0; key < 80; ++key) {
            context->bindKey(ACTION_ROLL_BOXES, key);
            if (context->actionPressed(ACTION_ROLL_BOXES)) keys.push_back(key);
        }
        context->bindKey(ACTION_ROLL_BOXES, bound);
        return keys;
    }

    testsupport::ScratchDirectory scratch;
    platform::NullInput input;
    iContext* context = CreateContext();
    int windowRecord = 0;
    WindowHandle window = reinterpret_cast<WindowHandle>(&windowRecord);

public:
    ~InputTest() override { context->Delete(); }
};
