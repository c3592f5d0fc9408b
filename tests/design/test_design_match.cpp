// A whole match through the engine on the headless backends: the design's boxes and texts, and the
// result the terminal tool gives for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/ProgramInstall.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "game/Design.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "platform/TextRaster.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullTextRaster.h"
#include "platform/null/NullWindowing.h"
#include "scene/Box.h"
#include "scene/Scene.h"
#include "scene/SceneAddress.h"
#include "support/ScratchDirectory.h"


namespace {

std::int64_t seed = 0;
int pace = 0;
Design* liveDesign = nullptr;

// Presses Esc once the result is on screen, as a user watching the match would; notes the time at
// which each stone appears.
class WatchingUser : public platform::NullWindowing {
public:
    std::vector<std::uint32_t> stoneTimes;

protected:
    void pumpNative() override {
        if (!liveDesign || !liveDesign->match()) return;
        if (liveDesign->match()->board().moves > static_cast<int>(stoneTimes.size()))
            stoneTimes.push_back(platform::clock().milliseconds());
        if (pressed || !liveDesign->match()->over()) return;
        const wchar_t* shown = liveDesign->result(1)->text();
        if (!shown || !*shown) return;
        pressed = true;
        inject(lastWindow(), platform::messageKeyDown, platform::keyEscape);
    }

private:
    bool pressed = false;
};

struct ToolMove {
    int player, row, col;
};
struct ToolMatch {
    std::vector<ToolMove> moves;
    std::string result;
};

ToolMatch runTool(std::int64_t s) {
    ToolMatch match;
    std::string command = std::string(VELMORA_MATCH_PATH) + " --seed " + std::to_string(s);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return match;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        ToolMove m{};
        double ms = 0;
        if (std::sscanf(text.c_str(), "move %*d player %d row %d col %d ms %lf", &m.player, &m.row, &m.col, &ms) == 4)
            match.moves.push_back(m);
        else if (text.rfind("result ", 0) == 0)
            match.result = text.substr(7);
    }
    pclose(pipe);
    return match;
}

// The stones: boxes in the players' colours, in the order they were placed (the marks on them are
// boxes of other colours).
std::vector<const iObject*> stones(const Scene& scene) {
    std::vector<const iObject*> found;
    for (int i = 0; i < scene.objectCount(); ++i) {
        auto* box = dynamic_cast<Box*>(scene.object(i));
        if (!box) continue;
        Colour c = box->reflectivity(0);
        if (c == Colour(0.9f, 0.0f, 0.1f, 1.0f) || c == Colour(0.0f, 0.9f, 0.1f, 1.0f)) found.push_back(box);
    }
    return found;
}

std::string narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text);
    return out;
}

class DesignMatch : public ::testing::TestWithParam<std::int64_t> {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.where().empty());
        testsupport::ScratchDirectory::copyIn(VELMORA_SOURCE_DIR, "resources/textures/hudBackground.bmp");
        // The match, seeded and paced by the test, on the headless backends with a user who watches.
        program.design = [](iContext* context) -> iDesign* {
            return liveDesign = new Design(context, [] { return seed; }, pace);
        };
        backends = std::make_unique<HeadlessPlatform>(HeadlessBackends{.windowing = &windowing});
        install = std::make_unique<ProgramInstall>(program);
    }
    void TearDown() override {
        install.reset();
        backends.reset();
        liveDesign = nullptr;
        pace = 0;
    }

    testsupport::ScratchDirectory scratch;
    WatchingUser windowing;
    Program program;
    std::unique_ptr<HeadlessPlatform> backends;
    std::unique_ptr<ProgramInstall> install;
};

TEST_P(DesignMatch, ShowsTheMatchTheToolPlays) {
    seed = GetParam();
    ToolMatch expected = runTool(seed);
    ASSERT_FALSE(expected.moves.empty());

    iContext* context = CreateContext();
    iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
    ASSERT_NE(liveDesign, nullptr);

    // Checked after the first frame, before the engine goes on.
    int exitCode = engine->run();
    EXPECT_EQ(exitCode, 0);

    const Design& design = *liveDesign;
    ASSERT_TRUE(design.match()->over());

    // One box per placed stone, in move order, on its square and in its player's colour.
    auto* scene = dynamic_cast<Scene*>(SceneAddress());
    ASSERT_NE(scene, nullptr);
    std::vector<const iObject*> boxes = stones(*scene);
    std::size_t placed = design.match()->board().moves;
    ASSERT_EQ(boxes.size(), placed);
    ASSERT_GE(expected.moves.size(), placed);
    for (std::size_t i = 0; i < placed; ++i) {
        const ToolMove& m = expected.moves[i];
        Vector p = boxes[i]->position();
        EXPECT_FLOAT_EQ(p.x, m.col * 20.0f - 200) << "move " << i + 1;
        EXPECT_FLOAT_EQ(p.z, 140.0f - m.row * 20) << "move " << i + 1;
        EXPECT_NEAR(p.y, -52.75f, 1e-4) << "move " << i + 1;  // the box spans -53..-52.5
        Colour c = boxes[i]->reflectivity(0);
        EXPECT_EQ(c, m.player == 1 ? Colour(0.9f, 0.0f, 0.1f, 1.0f) : Colour(0.0f, 0.9f, 0.1f, 1.0f));
    }

    // The result texts match the tool's result line.
    std::string shown = narrow(design.result(1)->text());
    if (design.result(2)->text() && *design.result(2)->text()) shown += " / " + narrow(design.result(2)->text());
    EXPECT_EQ(shown, expected.result);

    // The move texts hold the last move of each player.
    for (int player = 1; player <= 2; ++player) {
        EXPECT_EQ(narrow(design.label(player)->text()), "Player " + std::to_string(player) + "'s last move is");
        int last = -1;
        for (std::size_t i = 0; i < placed; ++i)
            if (expected.moves[i].player == player) last = static_cast<int>(i);
        ASSERT_GE(last, 0);
        std::string prefix = "row: " + std::to_string(expected.moves[last].row) +
                             ", col: " + std::to_string(expected.moves[last].col) + ", time: ";
        std::string text = narrow(design.moveText(player)->text());
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 2), " s");
    }

    engine->Delete();
    context->Delete();

    EXPECT_TRUE(testsupport::ScratchDirectory::errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, DesignMatch, ::testing::Values(1, 7, 1765800000));

// A millisecond passes with every reading.
class TickingClock : public platform::Clock {
public:
    std::uint32_t time = 5000;
    std::uint32_t milliseconds() override { return time++; }
};

// Paced, each stone stays alone on screen for the interval before the next comes, and a move's time
// is still its own search's, not the wait before it.
TEST_F(DesignMatch, PacedStonesComeTheIntervalApartAndShowTheirSearchTime) {
    seed = 7;
    pace = 250;
    TickingClock clock;
    platform::useClock(&clock);
    iContext* context = CreateContext();
    iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
    ASSERT_NE(liveDesign, nullptr);
    EXPECT_EQ(engine->run(), 0);

    const auto& times = windowing.stoneTimes;
    ASSERT_EQ(static_cast<int>(times.size()), liveDesign->match()->board().moves);
    ASSERT_GE(times.size(), 9u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 250u) << "stones " << i << " and " << i + 1;
        // Within a frame or two of being due.
        EXPECT_LE(times[i] - times[i - 1], 250u + 40u) << "stones " << i << " and " << i + 1;
    }
    for (int player = 1; player <= 2; ++player) {
        std::string text = narrow(liveDesign->moveText(player)->text());
        EXPECT_EQ(text.substr(text.find("time: ")), "time: 0.00 s") << text;
    }
    engine->Delete();
    context->Delete();
}

// The first two frames: P1 opens at (7, 8) in red, P2 at (6, 7) in green, texts as they stand.
TEST_F(DesignMatch, OpeningFramesSetBoxesAndTexts) {
    seed = 42;
    iContext* context = CreateContext();
    iEngine* engine = CreateEngine(nullptr, platform::showNormal, context);
    ASSERT_NE(liveDesign, nullptr);
    Design& design = *liveDesign;

    design.update(1000);
    EXPECT_EQ(narrow(design.label(1)->text()), "Player 1's last move is");
    EXPECT_EQ(narrow(design.moveText(1)->text()).rfind("row: 7, col: 8, time: ", 0), 0u);
    EXPECT_EQ(narrow(design.status()->text()), "Player 2 is now choosing....");
    EXPECT_EQ(design.label(2)->text(), nullptr);

    design.update(1010);
    EXPECT_EQ(narrow(design.label(2)->text()), "Player 2's last move is");
    EXPECT_EQ(narrow(design.moveText(2)->text()).rfind("row: 6, col: 7, time: ", 0), 0u);
    EXPECT_EQ(narrow(design.status()->text()), "Player 1 is now choosing....");

    auto* scene = dynamic_cast<Scene*>(SceneAddress());
    std::vector<const iObject*> boxes = stones(*scene);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0]->position().x, -40);
    EXPECT_FLOAT_EQ(boxes[0]->position().z, 0);
    EXPECT_FLOAT_EQ(boxes[1]->position().x, -60);
    EXPECT_FLOAT_EQ(boxes[1]->position().z, 20);

    engine->Delete();
    context->Delete();
}

}  // namespace
