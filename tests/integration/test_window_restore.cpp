// The match window under an X server of the test's own, once the match is over and its picture stays:
// minimised and restored, it shows the scene in the same shape as before; after F1 and Cancel (or Go)
// in the dialog, the window has the keyboard again and shows the scene, not the dialog's last picture.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

// Pixels whose colour differs between two pictures of the same size by more than a little.
int differing(const Picture& a, const Picture& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return n;
}

class WindowRestoreTest : public ProgramTest {
protected:
    // A whole match at once, always the same one: its last picture stays.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(start({"--seed", "5", "--move-interval", "0"}));
    }

    // The window's picture once two in a row are the same and show stones; nothing when that does not
    // happen within `limit`.
    std::optional<Picture> settled(Clock::duration limit = 60s) {
        std::optional<Picture> last;
        for (auto end = Clock::now() + limit; Clock::now() < end && app->process.running();) {
            std::optional<Picture> shot = screenshot();
            if (shot && last && shot->width == last->width && shot->height == last->height &&
                shot->rgb == last->rgb && count(stonesIn(*shot)) > 0)
                return shot;
            last = shot;
            std::this_thread::sleep_for(500ms);
        }
        return {};
    }

    std::string focus() const { return x->run("xdotool getwindowfocus"); }

    // F1 in the window until the dialog shows (a key typed before SDL has passed the focus on reaches
    // no window of the program); the dialog, empty when it did not come.
    std::string openDialog() {
        std::string dialog;
        for (int attempt = 0; attempt < 4 && dialog.empty() && app->process.running(); ++attempt) {
            x->keys(window, "F1");
            dialog = app->window(dialogTitle, 15s);
        }
        return dialog;
    }
};

TEST_F(WindowRestoreTest, MinimisedAndRestoredTheSceneKeepsItsShape) {
    std::optional<Picture> before = settled();
    ASSERT_TRUE(before.has_value()) << "the match did not come to a still picture";
    ASSERT_EQ(before->width, 800);
    Stones stones = stonesIn(*before);

    x->run("xdotool windowunmap " + window);
    x->run("xdotool windowmap " + window);
    x->run("xdotool windowfocus " + window);
    std::this_thread::sleep_for(1s);
    std::optional<Picture> after = settled();
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->width, 800);
    EXPECT_EQ(drawn(stonesIn(*after)), drawn(stones));
    EXPECT_LT(differing(*before, *after), 800 * 600 / 100);
    escapeEndsItCleanly();
}

TEST_F(WindowRestoreTest, AfterF1AndCancelOrGoTheWindowHasTheFocusAndShowsTheScene) {
    std::optional<Picture> before = settled();
    ASSERT_TRUE(before.has_value()) << "the match did not come to a still picture";

    std::string dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << x->run("xwininfo -root -tree");
    x->keys(dialog, "Escape");
    for (auto end = Clock::now() + 30s; app->has(dialogTitle) && Clock::now() < end;) std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(app->has(dialogTitle));
    ASSERT_EQ(app->window(matchTitle, 1s), window);
    // Given back at once; the picture follows with the next frames.
    std::optional<Picture> after;
    for (auto end = Clock::now() + 10s; Clock::now() < end; std::this_thread::sleep_for(200ms)) {
        after = screenshot();
        if (focus() == window + "\n" && after && differing(*before, *after) < 800 * 600 / 100) break;
    }
    EXPECT_EQ(focus(), window + "\n");
    ASSERT_TRUE(after.has_value());
    EXPECT_LT(differing(*before, *after), 800 * 600 / 100) << "the window does not show the scene again";

    // Go makes a new window, which takes the keyboard too.
    dialog = openDialog();
    ASSERT_FALSE(dialog.empty()) << x->run("xwininfo -root -tree");
    x->keys(dialog, "Return");
    std::string made;
    for (auto end = Clock::now() + 60s; Clock::now() < end && (made.empty() || made == window || app->has(dialogTitle));) {
        made = app->window(matchTitle, 1s);
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_NE(made, window);
    window = made;
    for (auto end = Clock::now() + 10s; Clock::now() < end && focus() != window + "\n";) std::this_thread::sleep_for(200ms);
    EXPECT_EQ(focus(), window + "\n");
    escapeEndsItCleanly();
}

}  // namespace
