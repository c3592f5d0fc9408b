// What the heads-up display counts as a change of the picture: a text that says something new, a text
// coming or going, the display toggled or moved; a frame's updates that change nothing count none.
#include <gtest/gtest.h>

#include <functional>

#include "HudTesting.h"
#include "render/PictureRevision.h"

using namespace hudtest;

namespace {

class HudRevision : public WithHud {
protected:
    static bool changes(const std::function<void()>& operation) {
        const auto before = pictureRevision();
        operation();
        return pictureRevision() != before;
    }
};

TEST_F(HudRevision, TextsCountWhatTheySayNotHowOftenTheyAreSet) {
    iText* t = nullptr;
    EXPECT_TRUE(changes([&] { t = CreateText(0.1f, 0.1f, 0.9f, 0.9f, 0, L"P1 (7, 7)"); })) << "created";
    wchar_t same[] = L"P1 (7, 7)";
    EXPECT_FALSE(changes([&] { t->set(same); })) << "set to what it says, from another buffer";
    EXPECT_TRUE(changes([&] { t->set(L"P2 (7, 8)"); })) << "new words";
    EXPECT_TRUE(changes([&] { t->set(nullptr); })) << "emptied";
    EXPECT_FALSE(changes([&] { t->set(nullptr); })) << "empty again";
    EXPECT_TRUE(changes([&] { t->Delete(); })) << "deleted";
}

TEST_F(HudRevision, TheDisplayCountsATogglePressAndAMoveButNotAnIdleFrame) {
    hud->update(1000);
    EXPECT_FALSE(changes([&] { hud->update(1016); })) << "idle";
    actions.hold(ACTION_TOGGLE_HUD);
    EXPECT_TRUE(changes([&] { hud->update(2000); })) << "toggled off";
    EXPECT_FALSE(changes([&] { hud->update(2016); })) << "held within the guard";
    actions.hold(ACTION_TOGGLE_HUD, false);
    hud->update(3000);  // on again below
    actions.hold(ACTION_TOGGLE_HUD);
    EXPECT_TRUE(changes([&] { hud->update(3600); })) << "toggled on";
    actions.hold(ACTION_TOGGLE_HUD, false);
    actions.hold(ACTION_HUD_MOVE_LEFT);
    EXPECT_TRUE(changes([&] { hud->update(3700); })) << "moved";
    // Held against the left edge: the rectangle stays where it is.
    hud->update(10000);
    EXPECT_FALSE(changes([&] { hud->update(10100); })) << "pushed against its limit";
}

}  // namespace
