// The HUD coordinator: its table of texts, drawing, the toggle with its repeat guard, movement and limits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HudTesting.h"
#include "core/Presentation.h"
#include "hud/HUDAddress.h"

using namespace hudtest;
using testing::ElementsAre;

namespace {

class HudTest : public WithHud {
protected:
    // The HUD deletes the texts still in its table when it is deleted. A text it refused or gave
    // back must be deleted by the test, through Delete(), as the destructor is private.
    JournalText* text(const std::string& name) { return new JournalText(name, journal); }
    // Frames every `step` ms from `from` to `to` inclusive.
    void run(int from, int to, int step = 10) {
        for (int t = from; t <= to; t += step) hud->update(t);
    }
};

TEST_F(HudTest, StartsShownAtItsDefaultRectangleAndPublished) {
    EXPECT_TRUE(hud->isOn());
    EXPECT_FLOAT_EQ(hud->left(), 0.72f);
    EXPECT_FLOAT_EQ(hud->top(), 0.01f);
    EXPECT_FLOAT_EQ(hud->width(), 0.27f);
    EXPECT_FLOAT_EQ(hud->height(), 0.43f);
    EXPECT_EQ(HUDAddress(), hud);
    hud->Delete();
    // Keeps TearDown from deleting the HUD a second time.
    hud = nullptr;
    EXPECT_EQ(HUDAddress(), nullptr);
}

TEST_F(HudTest, HoldsFiftyTextsAndReusesTheFirstFreeEntry) {
    std::vector<JournalText*> texts;
    for (int i = 0; i < 50; ++i) {
        texts.push_back(text(std::to_string(i)));
        ASSERT_TRUE(hud->add(texts.back())) << i;
    }
    JournalText* extra = text("extra");
    // A full table refuses the text and leaves it with the caller.
    EXPECT_FALSE(hud->add(extra));

    EXPECT_TRUE(hud->remove(texts[10]));
    JournalText* replacement = text("new");
    EXPECT_TRUE(hud->add(replacement));
    EXPECT_FALSE(hud->add(extra));  // still 50 in use

    hud->render();
    ASSERT_EQ(journal.size(), 50u);
    EXPECT_EQ(journal[9], "draw 9");
    // The replacement is drawn in eleventh place, so it took the freed entry instead of going to
    // the end.
    EXPECT_EQ(journal[10], "draw new");
    EXPECT_EQ(journal[11], "draw 11");

    // These two are not in the table, so the HUD will not delete them.
    texts[10]->Delete();
    extra->Delete();
}

TEST_F(HudTest, RemoveReportsWhetherTheTextWasThere) {
    JournalText* a = text("a");
    JournalText* b = text("b");
    JournalText* stranger = text("stranger");
    hud->add(a);
    hud->add(b);
    hud->add(a);  // the same text twice: both entries go

    EXPECT_FALSE(hud->remove(stranger));
    EXPECT_FALSE(hud->add(nullptr));
    EXPECT_FALSE(hud->remove(nullptr));
    // The entries are a, b, a. One call clears the first and the third, so a second call finds
    // nothing and only b is drawn.
    EXPECT_TRUE(hud->remove(a));
    EXPECT_FALSE(hud->remove(a));
    hud->render();
    EXPECT_THAT(journal, ElementsAre("draw b"));

    // the freed first entry is taken before anything is appended
    JournalText* c = text("c");
    JournalText* d = text("d");
    hud->add(c);
    hud->add(d);
    journal.clear();
    hud->render();
    EXPECT_THAT(journal, ElementsAre("draw c", "draw b", "draw d"));

    // Removing from the end and the middle leaves c alone, which the HUD deletes in TearDown; the
    // other four texts are deleted below.
    EXPECT_TRUE(hud->remove(d));
    EXPECT_TRUE(hud->remove(b));
    journal.clear();
    hud->render();
    EXPECT_THAT(journal, ElementsAre("draw c"));

    a->Delete();
    b->Delete();
    d->Delete();
    stranger->Delete();
}

TEST_F(HudTest, DrawsTheBackgroundFirstThenTextsInEntryOrder) {
    JournalTexture background(journal);
    hud->setBackground(&background);
    hud->add(text("first"));
    hud->add(text("second"));
    hud->add(text("third"));

    hud->render();
    EXPECT_THAT(journal, ElementsAre("background", "draw first", "draw second", "draw third"));
    // The background gets the HUD's own rectangle, here the default one.
    EXPECT_FLOAT_EQ(background.x, 0.72f);
    EXPECT_FLOAT_EQ(background.y, 0.01f);
    EXPECT_FLOAT_EQ(background.w, 0.27f);
    EXPECT_FLOAT_EQ(background.h, 0.43f);
    EXPECT_EQ(background.alpha, 160);  // dark enough behind white text, still see-through

    journal.clear();
    actions.hold(ACTION_TOGGLE_HUD);
    // The guard does not hold back the first switch, so a single frame hides the HUD.
    hud->update(1000);
    ASSERT_FALSE(hud->isOn());
    hud->render();
    EXPECT_TRUE(journal.empty()) << "a hidden HUD draws nothing";
}

TEST_F(HudTest, PassesLifeCycleCallsToEveryText) {
    hud->add(text("a"));
    hud->add(text("b"));
    hud->suspend();
    hud->release();
    hud->restore(0);
    // Each call reaches all texts before the next call starts, and a released text stays in the
    // table so that it can be restored.
    EXPECT_THAT(journal, ElementsAre("suspend a", "suspend b", "release a", "release b", "restore a", "restore b"));
}

TEST_F(HudTest, DeleteSuspendsEveryTextThenDeletesEach) {
    JournalText* a = text("a");
    JournalText* b = text("b");
    JournalText* c = text("c");
    hud->add(a);
    hud->add(b);
    hud->add(c);
    hud->remove(b);
    b->Delete();
    // Drops the entry written by b's own Delete, leaving only what the HUD does.
    journal.clear();

    hud->Delete();
    hud = nullptr;
    // Two passes: no text is deleted before all are suspended. A JournalText calls remove() from
    // its Delete while the HUD is still published, so the table may change during the second pass.
    // The entry b left empty is skipped.
    EXPECT_THAT(journal, ElementsAre("suspend a", "suspend c", "delete a", "delete c"));
}

// Holding the toggle with a frame every 10 ms from time 0: it switches at once, then once more than
// 500 ms have passed since the last switch, so at 10, 520, 1030, 1540 ...
TEST_F(HudTest, ToggleHeldSwitchesAtMostOnceEveryHalfSecond) {
    actions.hold(ACTION_TOGGLE_HUD);
    std::vector<int> switches;
    bool was = hud->isOn();
    for (int t = 10; t <= 2000; t += 10) {
        hud->update(t);
        if (hud->isOn() != was) switches.push_back(t);
        was = hud->isOn();
    }
    // At 510 exactly 500 ms have passed, which is not yet more than 500, so the switch waits for
    // the frame at 520. The next ones follow in the same way.
    EXPECT_THAT(switches, ElementsAre(10, 520, 1030, 1540));

    // let go and press again shortly after a switch: still guarded
    actions.hold(ACTION_TOGGLE_HUD, false);
    hud->update(1600);
    actions.hold(ACTION_TOGGLE_HUD);
    // The last switch was at 1540. A new press 160 ms later does nothing, and 2041, 501 ms after
    // the switch, is the first millisecond that may switch again.
    hud->update(1700);
    EXPECT_EQ(hud->isOn(), was);
    hud->update(2041);
    EXPECT_NE(hud->isOn(), was);
}

TEST_F(HudTest, ToggleGuardCountsAcrossTheClockWrapping) {
    const int late = 0x7FFFFF00;  // the clock passes the largest int within the next 256 ms
    actions.hold(ACTION_TOGGLE_HUD);
    hud->update(late);
    ASSERT_FALSE(hud->isOn());
    // late + 255 is exactly the largest int, so this sum does not overflow.
    hud->update(late + 255);
    EXPECT_FALSE(hud->isOn());
    // Added as unsigned because signed overflow is undefined. The result is a negative int, so the
    // guard only opens if the HUD takes the elapsed time as a wrapping difference; a plain
    // comparison would place this frame far in the past.
    const int wrapped = static_cast<int>(static_cast<unsigned>(late) + 501u);
    hud->update(wrapped);
    EXPECT_TRUE(hud->isOn());
}

struct Move {
    // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    std::vector<Action> held;
    int milliseconds;
    float left, top;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class HudMoves : public HudTest, public testing::WithParamInterface<Move> {};

TEST_P(HudMoves, MovesHalfTheClientAreaPerSecondWithinItsLimits) {
    const Move& m = GetParam();
    for (Action a : m.held) actions.hold(a);
    run(0, m.milliseconds);
    // The tolerance leaves room for rounding, since the position is added up over as many as 300
    // frames.
    EXPECT_NEAR(hud->left(), m.left, 1e-4f);
    EXPECT_NEAR(hud->top(), m.top, 1e-4f);
    EXPECT_FLOAT_EQ(hud->width(), 0.27f);
    EXPECT_FLOAT_EQ(hud->height(), 0.43f);
}

// Half the area per second is 0.0005 per ms: 1000 ms to the left gives 0.72 - 0.5 = 0.22, and 200
// ms down gives 0.01 + 0.1 = 0.11. The limits leave a margin of 0.01, so the right and bottom
// edges stop at 0.99: 0.99 - 0.27 = 0.72, which is where the HUD starts, and 0.99 - 0.43 = 0.56.
INSTANTIATE_TEST_SUITE_P(
    Moves, HudMoves,
    testing::Values(Move{"nothing", {}, 1000, 0.72f, 0.01f},
                    Move{"left_one_second", {ACTION_HUD_MOVE_LEFT}, 1000, 0.22f, 0.01f},
                    Move{"left_to_the_edge", {ACTION_HUD_MOVE_LEFT}, 3000, 0.01f, 0.01f},
                    Move{"right_is_pushed_back", {ACTION_HUD_MOVE_RIGHT}, 2000, 0.72f, 0.01f},
                    Move{"down_a_fifth_of_a_second", {ACTION_HUD_MOVE_DOWN}, 200, 0.72f, 0.11f},
                    Move{"down_is_pushed_back", {ACTION_HUD_MOVE_DOWN}, 3000, 0.72f, 0.56f},
                    Move{"up_stops_at_the_top", {ACTION_HUD_MOVE_UP}, 500, 0.72f, 0.01f},
                    Move{"left_and_right_cancel", {ACTION_HUD_MOVE_LEFT, ACTION_HUD_MOVE_RIGHT}, 1000, 0.72f,
                         0.01f},
                    Move{"diagonal", {ACTION_HUD_MOVE_LEFT, ACTION_HUD_MOVE_DOWN}, 400, 0.52f, 0.21f}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(HudTest, HiddenHudDoesNotMoveButKeepsTime) {
    actions.hold(ACTION_TOGGLE_HUD);
    hud->update(600);
    actions.hold(ACTION_TOGGLE_HUD, false);
    ASSERT_FALSE(hud->isOn());

    actions.hold(ACTION_HUD_MOVE_LEFT);
    // The move key is held through all these hidden frames, and none of them may shift the HUD.
    run(610, 1600);
    EXPECT_FLOAT_EQ(hud->left(), 0.72f);

    // shown again: only the time since the last frame counts, not the time spent hidden
    actions.hold(ACTION_HUD_MOVE_LEFT, false);
    actions.hold(ACTION_TOGGLE_HUD);
    hud->update(1700);
    ASSERT_TRUE(hud->isOn());
    actions.hold(ACTION_TOGGLE_HUD, false);
    actions.hold(ACTION_HUD_MOVE_LEFT);
    hud->update(1800);
    // 100 ms since the frame at 1700 make 0.05. Counted from when the HUD was hidden at 600, it
    // would have been 1200 ms and 0.6.
    EXPECT_NEAR(hud->left(), 0.72f - 0.05f, 1e-5f);
}

TEST_F(HudTest, ResetAndRestoreRestartTheFrameClock) {
    actions.hold(ACTION_HUD_MOVE_LEFT);
    // Without this the first frame would count some five seconds and push the HUD to its left
    // limit. With it, 100 ms move it by 0.05.
    hud->reset(5000);
    hud->update(5100);
    EXPECT_NEAR(hud->left(), 0.67f, 1e-5f);
    // The 3900 ms since the last frame are dropped in the same way, so only another 0.05 is added.
    hud->restore(9000);
    hud->update(9100);
    EXPECT_NEAR(hud->left(), 0.62f, 1e-5f);
}

}  // namespace

// A program's own panel: where it says, kept inside the client area, and with no background when it
// asks for none (initialize then loads nothing, and render draws the texts alone).
TEST(HudPanelTest, AProgramsPanelStandsWhereItSaysAndMayHaveNoBackground) {
    ScratchDirectory scratch;
    Actions actions;
    Presentation own;
    own.panel = {0.02f, 0.85f, 0.5f, 0.3f, false};
    usePresentation(&own);
    iHUD* hud = CreateHUD(actions.get());
    usePresentation(nullptr);
    EXPECT_FLOAT_EQ(hud->left(), 0.02f);
    EXPECT_FLOAT_EQ(hud->top(), 0.69f) << "pushed up to stay inside";
    EXPECT_FLOAT_EQ(hud->width(), 0.5f);
    EXPECT_FLOAT_EQ(hud->height(), 0.3f);
    Journal journal;
    hud->initialize(0);
    hud->add(new JournalText("score", journal));
    hud->render();
    EXPECT_THAT(journal, ElementsAre("draw score"));
    hud->Delete();
}
