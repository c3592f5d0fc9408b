#pragma once
// The match on the headless backends with a person at it: the pointer and the keys come scripted
// through the null input backend, a frame at a time, as the engine runs them (input, design, viewing).
// Set `seats` (and `additions`) before start().
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "game/Design.h"
#include "hud/iText.h"
#include "input/iKeyboard.h"
#include "input/iMouse.h"
#include "platform/Clock.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullWindowing.h"
#include "scene/Box.h"
#include "scene/Scene.h"
#include "scene/SceneAddress.h"
#include "scene/iViewing.h"
#include "support/ScratchDirectory.h"


namespace {

Design* liveDesign = nullptr;
Seats seats;
MatchAdditions additions;  // none: the design's match

class SetClock : public platform::Clock {
public:
    std::uint32_t time = 10000;
    std::uint32_t milliseconds() override { return time; }
};

// Answers the cells it is given, in order.
class ScriptedPlayer : public Player {
public:
    explicit ScriptedPlayer(std::deque<std::pair<int, int>> cells) : Player(nullptr), cells(std::move(cells)) {}
    bool move(int& row, int& col, int[], int, int) override {
        if (cells.empty()) return false;
        std::tie(row, col) = cells.front();
        cells.pop_front();
        return true;
    }

private:
    std::deque<std::pair<int, int>> cells;
};

Seat scripted(std::deque<std::pair<int, int>> cells) {
    Seat seat;
    seat.kind = Seat::computer;
    seat.make = [cells](iContext*) -> std::unique_ptr<Player> { return std::make_unique<ScriptedPlayer>(cells); };
    return seat;
}

std::string narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text);
    return out;
}

constexpr std::uint32_t ENTER = 0x1C, SPACE = 0x39, UP = 0xC8, DOWN = 0xD0, LEFT = 0xCB, RIGHT = 0xCD;

class DesignPerson : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        testsupport::ScratchDirectory::copyIn(VELMORA_SOURCE_DIR, "resources/textures/hudBackground.bmp");
        program.design = [](iContext* context) -> iDesign* {
            return liveDesign = new Design(context, [] { return std::int64_t{3}; }, 500, seats, additions);
        };
        program.actions = matchActions();
        backends = std::make_unique<HeadlessPlatform>(
            HeadlessBackends{.windowing = &windowing, .input = &input, .clock = &clock});
        install = std::make_unique<ProgramInstall>(program);
    }
    void TearDown() override {
        if (keyboard) keyboard->Delete();
        if (mouse) mouse->Delete();
        if (engine) engine->Delete();
        if (context) context->Delete();
        install.reset();
        backends.reset();
        liveDesign = nullptr;
        seats = {};
        additions = {};
    }

    // The engine made and set up; a keyboard and a mouse of the test's own on its window, which
    // frame() reads as the engine's own would.
    void start() {
        context = CreateContext();
        engine = CreateEngine(nullptr, platform::showNormal, context);
        ASSERT_NE(liveDesign, nullptr);
        keyboard = CreateKeyboard(nullptr, context);
        mouse = CreateMouse(nullptr, context);
        ASSERT_TRUE(keyboard->setup(windowing.lastWindow()));
        ASSERT_TRUE(mouse->setup(windowing.lastWindow()));
        frame();  // the camera publishes itself
    }
    void frame(std::uint32_t ms = 20) {
        clock.time += ms;
        keyboard->update();
        mouse->update();
        liveDesign->update(static_cast<int>(clock.time));
        ViewingAddress()->update(static_cast<int>(clock.time));
    }

    // The client pixel where a square's centre is drawn, with the context's camera and client area.
    std::pair<int, int> pixelOf(int row, int col) {
        Vector p = context->getVector(CAMERA_POSITION);
        Matrix m = view(p, p + context->getVector(CAMERA_HEADING), context->getVector(CAMERA_UP)) *
                   projection(context->getFloat(FIELD_OF_VIEW), context->getFloat(ASPECT),
                              context->getFloat(NEAR_CLIP), context->getFloat(FAR_CLIP));
        Vector c(col * 20.0f - 200, -53, 140 - row * 20.0f);
        float r[4];
        for (int j = 0; j < 4; ++j) r[j] = c.x * m.m[0][j] + c.y * m.m[1][j] + c.z * m.m[2][j] + m.m[3][j];
        float x = (r[0] / r[3] + 1) * 0.5f * static_cast<float>(context->getInt(CLIENT_WIDTH));
        float y = (1 - r[1] / r[3]) * 0.5f * static_cast<float>(context->getInt(CLIENT_HEIGHT));
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    }
    void click(int row, int col) { clickAt(pixelOf(row, col)); }
    void clickAt(std::pair<int, int> pixel) {
        input.pointerAt(pixel.first, pixel.second);
        input.mouseEvent(platform::mouseButton0, platform::pressedBit);
        input.mouseEvent(platform::mouseButton0, 0);  // down and up within one frame
        frame();
    }
    void press(std::uint32_t key) {
        input.key(key, true);
        frame();
        input.key(key, false);
        frame();
    }

    int cell(int row, int col) const {
        int cells[BOARD_CELLS];
        liveDesign->match()->board().copyCells(cells);
        return cells[row * BOARD_SIZE + col];
    }
    int stones() const { return liveDesign->match()->board().moves; }
    // Frames until the computer has moved (its interval is 500 ms).
    void awaitStones(int count) {
        for (int i = 0; i < 100 && stones() < count; ++i) frame();
    }

    testsupport::ScratchDirectory scratch;
    platform::NullWindowing windowing;
    platform::NullInput input;
    SetClock clock;
    Program program;
    std::unique_ptr<HeadlessPlatform> backends;
    std::unique_ptr<ProgramInstall> install;
    iContext* context = nullptr;
    iEngine* engine = nullptr;
    iKeyboard* keyboard = nullptr;
    iMouse* mouse = nullptr;
};

}  // namespace
