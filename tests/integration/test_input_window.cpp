// The keyboard in the real program under an X server of the test's own, past the configuration
// dialog: F hides the heads-up display (panel and texts) and, pressed again more than half a second
// later, brings it back; V moves it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

// What a screenshot shows of the heads-up display: its white texts, where they begin, and the tint its
// translucent panel gives the plain background right of the board (x 570 on; the clear colour is
// 200, 200, 200 there).
struct HudView {
    int white = 0, tinted = 0, leftmostWhite = 1 << 30;

    explicit HudView(const Picture& p) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto* c = reinterpret_cast<const unsigned char*>(&p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3]);
                if (c[0] >= 240 && c[1] >= 240 && c[2] >= 240) {
                    ++white;
                    leftmostWhite = std::min(leftmostWhite, x);
                } else if (x >= 570 && (c[0] < 190 || c[1] < 190 || c[2] < 190)) {
                    ++tinted;
                }
            }
    }
    bool shown() const { return white >= 300 && tinted >= 10000; }
    bool hidden() const { return white == 0 && tinted == 0; }
};

std::ostream& operator<<(std::ostream& os, const std::optional<HudView>& v) {
    if (!v) return os << "no screenshot could be taken";
    return os << "white " << v->white << " from x " << v->leftmostWhite << ", tinted right of the board " << v->tinted;
}

using InputWindowTest = ProgramTest;

TEST_F(InputWindowTest, FHidesTheHeadsUpDisplayASecondFBringsItBackAndVMovesItLeft) {
    ASSERT_NO_FATAL_FAILURE(start());
    x->run("timeout 10 xdotool windowfocus --sync " + window);

    // Screenshots until one shows what is wanted: a loaded machine may be slow to draw.
    std::optional<HudView> view;
    ASSERT_NO_FATAL_FAILURE(watch(view, [](const HudView& v) { return v.shown(); }, 90s, 100ms));
    ASSERT_TRUE(view && view->shown()) << view;
    const int left = view->leftmostWhite;

    // Held for a few frames, and let go well inside the half second that guards the toggle.
    auto press = [&](const char* key, const char* seconds) {
        x->run(std::string("xdotool keydown ") + key + " sleep " + seconds + " keyup " + key);
    };
    std::this_thread::sleep_for(600ms);
    press("f", "0.2");
    ASSERT_NO_FATAL_FAILURE(watch(view, [](const HudView& v) { return v.hidden(); }, 10s, 100ms));
    ASSERT_TRUE(view && view->hidden()) << "after F: " << view;

    std::this_thread::sleep_for(600ms);
    press("f", "0.2");
    ASSERT_NO_FATAL_FAILURE(watch(view, [](const HudView& v) { return v.shown(); }, 10s, 100ms));
    ASSERT_TRUE(view && view->shown()) << "after the second F: " << view;
    // Back where it was (the texts change as the match goes on, and their first letters with them).
    EXPECT_NEAR(view->leftmostWhite, left, 4) << view;

    // Half a display width a second: 0.4 s moves it about 160 pixels.
    press("v", "0.4");
    ASSERT_NO_FATAL_FAILURE(watch(view, [&](const HudView& v) { return v.leftmostWhite < left - 60; }, 10s, 100ms));
    ASSERT_TRUE(view.has_value());
    EXPECT_LT(view->leftmostWhite, left - 60) << view;
    EXPECT_GT(view->white, 300) << view;

    escapeEndsItCleanly();
}

}  // namespace
