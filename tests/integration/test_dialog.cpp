// The configuration dialog of the real program under an X server of the test's own, driven with the
// keyboard: what it shows, Esc at start-up, full screen, and F1 in the match.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "ProgramUnderX.h"
#include "core/DialogTemplate.h"
#include "platform/services/text/WideText.h"
#include "support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::fileText;
using apptest::Picture;
using apptest::startLimit;

// The pixels of a picture inside a control's rectangle (dialog units, scaled to the picture), `height`
// units high from its top.
struct Area {
    int dark = 0, light = 0, blue = 0, all = 0;
    Area(const Picture& p, const platform::ControlTemplate& c, int height) {
        const platform::DialogTemplate& t = configurationDialog();
        double ux = static_cast<double>(p.width) / t.width, uy = static_cast<double>(p.height) / t.height;
        int top = static_cast<int>(c.y * uy), bottom = static_cast<int>((c.y + height) * uy);
        for (int y = top; y < bottom && y < p.height; ++y)
            for (int x = static_cast<int>(c.x * ux); x < static_cast<int>((c.x + c.width) * ux) && x < p.width; ++x) {
                const unsigned char* px = p.at(x, y);
                ++all;
                dark += px[0] < 90 && px[1] < 90 && px[2] < 90;
                light += px[0] >= 235 && px[1] >= 235 && px[2] >= 235;
                blue += px[2] > px[0] + 30;
            }
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.empty());
        fs::create_directory_symlink(fs::path(VELMORA_SOURCE_DIR) / "resources", directory / "resources");
    }
    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "--- program output\n" << fileText(directory / "output.txt");
            std::cerr << "--- error.log\n" << fileText(directory / "error.log");
        }
    }
    // F1 in the match window, then `keys` in the dialog it opens: the match window that replaces the
    // old one once the reconfiguration has re-created it; empty when none came.
    // F1 in the match window, until the dialog shows: a key typed before SDL has passed the focus on
    // (later under load than the keys helper waits) reaches no window of the program.
    std::string openDialog(apptest::ProgramUnderX& app, const std::string& window) {
        std::string dialog;
        for (int attempt = 0; attempt < 4 && dialog.empty() && app.process.running(); ++attempt) {
            x.keys(window, "F1");
            dialog = app.window(apptest::dialogTitle, 15s);
        }
        return dialog;
    }
    std::string reconfigure(apptest::ProgramUnderX& app, const std::string& old, const std::string& keys) {
        std::string dialog = openDialog(app, old);
        if (dialog.empty()) {
            std::cerr << "no dialog after F1; focus on " << x.run("xdotool getwindowfocus") << "the server has:\n"
                      << x.run("xwininfo -root -tree");
            return {};
        }
        x.keys(dialog, keys);
        for (auto end = apptest::Clock::now() + 60s; apptest::Clock::now() < end && app.process.running();) {
            std::string now = app.window(apptest::matchTitle, 1s);
            if (!now.empty() && now != old && !app.has(apptest::dialogTitle)) return now;
            std::this_thread::sleep_for(100ms);
        }
        std::cerr << "no new match window after " << keys << " in the dialog; the server has:\n"
                  << x.run("xwininfo -root -tree");
        return {};
    }
    // Ends the program with Esc in its match window; its exit code.
    std::optional<int> escape(apptest::ProgramUnderX& app, const std::string& window) {
        x.keys(window, "Escape");
        return app.process.exitStatus(20s);
    }

    testsupport::ScratchDirectory scratch;
    const fs::path& directory = scratch.where();
    apptest::XServer x{directory};
};

TEST_F(DialogTest, ComesFirstShowingItsLabelsListsAndButtonsTranslucentAndEnterStartsTheMatch) {
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    apptest::ProgramUnderX app(x, directory);
    std::string dialog = app.window(apptest::dialogTitle, startLimit);
    ASSERT_FALSE(dialog.empty()) << x.run("xwininfo -root -tree");
    EXPECT_FALSE(app.has(apptest::matchTitle));

    // 242/255 of the window system's full opacity.
    std::string opacity = x.run("xprop -id " + dialog + " _NET_WM_WINDOW_OPACITY");
    ASSERT_NE(opacity.find(" = "), std::string::npos) << opacity;
    double fraction = std::stod(opacity.substr(opacity.find(" = ") + 3)) / 4294967295.0;
    EXPECT_NEAR(fraction, 242.0 / 255.0, 0.002);

    // The pointer (in the middle of the screen, over a list) to the empty foot of the dialog, so that
    // nothing shows hovered.
    x.run("xdotool mousemove --window " + dialog + " 5 " + std::to_string(app.geometry(dialog, "Height") - 5));
    std::this_thread::sleep_for(500ms);
    std::optional<Picture> shot = app.picture(dialog);
    ASSERT_TRUE(shot.has_value());
    // The template's proportions: 200 x 290 units, a vertical unit an eighth and a horizontal one a
    // quarter of a font cell about twice as high as wide.
    EXPECT_GT(shot->width, 250);
    EXPECT_NEAR(static_cast<double>(shot->height) / shot->width, 1.36, 0.25);
    for (const platform::ControlTemplate& c : configurationDialog().controls) {
        std::string what = platform::narrow(c.text) + " (" + std::to_string(c.id) + ")";
        switch (c.kind) {
            case platform::ControlKind::label: {
                Area a(*shot, c, c.height);
                EXPECT_GE(a.dark, 15) << "no text in label " << what;
                break;
            }
            case platform::ControlKind::dropDownList: {
                Area a(*shot, c, 12);
                EXPECT_GE(a.light, a.all / 2) << "no list box at " << what;
                EXPECT_GE(a.blue, 20) << "no drop-down button at " << what;
                break;
            }
            case platform::ControlKind::pushButton:
            case platform::ControlKind::defaultButton: {
                Area a(*shot, c, c.height);
                EXPECT_GE(a.blue, a.all / 2) << "no button at " << what;
                EXPECT_GE(a.dark, 15) << "no caption on " << what;
                break;
            }
            case platform::ControlKind::checkBox: break;
        }
    }

    x.keys(dialog, "Return");
    std::string window = app.window(apptest::matchTitle, 60s);
    ASSERT_FALSE(window.empty());
    EXPECT_FALSE(app.has(apptest::dialogTitle));
    EXPECT_EQ(app.geometry(window, "Width"), 800);
    EXPECT_EQ(app.geometry(window, "Height"), 600);
    EXPECT_EQ(escape(app, window), 0);
}

// A click drops the Action list down over the Sound File label: beside the entries its rows are plain
// white, with nothing of the label beneath showing through.
TEST_F(DialogTest, ADroppedDownListHidesTheLabelsBelowIt) {
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    apptest::ProgramUnderX app(x, directory);
    std::string dialog = app.window(apptest::dialogTitle, startLimit);
    ASSERT_FALSE(dialog.empty()) << x.run("xwininfo -root -tree");
    std::optional<Picture> before = app.picture(dialog);
    ASSERT_TRUE(before.has_value());
    const platform::DialogTemplate& t = configurationDialog();
    const double ux = static_cast<double>(before->width) / t.width, uy = static_cast<double>(before->height) / t.height;
    // The Action list (10, 75, 125 units wide) and, below it, the Sound File label (68, 95, 10 high).
    x.run("xdotool mousemove --window " + dialog + " " + std::to_string(static_cast<int>(70 * ux)) + " " +
          std::to_string(static_cast<int>(80 * uy)) + " click 1");
    std::this_thread::sleep_for(700ms);
    std::optional<Picture> shot = app.picture(dialog);
    ASSERT_TRUE(shot.has_value());
    // From past the longest entry in those rows to short of the list's scroll bar, over the label's text
    // and below the highlighted first row.
    int seen = 0, white = 0;
    for (int y = static_cast<int>(97 * uy); y < static_cast<int>(105 * uy); ++y)
        for (int px = static_cast<int>(80 * ux); px < static_cast<int>(122 * ux); ++px, ++seen) {
            const unsigned char* p = shot->at(px, y);
            white += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    EXPECT_EQ(white, seen) << "the label shows through the list's rows";
    // The label is there when the list is up: the region is not white alone because of where it lies.
    int dark = 0;
    for (int y = static_cast<int>(97 * uy); y < static_cast<int>(105 * uy); ++y)
        for (int px = static_cast<int>(80 * ux); px < static_cast<int>(122 * ux); ++px) dark += before->at(px, y)[0] < 128;
    EXPECT_GT(dark, 10);
}

TEST_F(DialogTest, EscapeAtStartUpEndsTheProgramWithZeroAndNoWindow) {
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    apptest::ProgramUnderX app(x, directory);
    std::string dialog = app.window(apptest::dialogTitle, startLimit);
    ASSERT_FALSE(dialog.empty());
    x.keys(dialog, "Escape");
    std::optional<int> code = app.process.exitStatus(20s);
    ASSERT_TRUE(code.has_value()) << "still running after Esc in the dialog";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

TEST_F(DialogTest, F1ThenEscapeInTheDialogKeepsTheMatchWindowAndTheProgramRunning) {
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    apptest::ProgramUnderX app(x, directory);
    std::string window = app.confirmDialog();
    ASSERT_FALSE(window.empty());
    std::string dialog = openDialog(app, window);
    ASSERT_FALSE(dialog.empty());
    x.keys(dialog, "Escape");
    for (auto end = apptest::Clock::now() + 30s; app.has(apptest::dialogTitle) && apptest::Clock::now() < end;)
        std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(app.has(apptest::dialogTitle));
    EXPECT_EQ(app.window(apptest::matchTitle, 1s), window);
    EXPECT_EQ(escape(app, window), 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

TEST_F(DialogTest, AResolutionRunsFullScreenAndF1ReopensWithThePreviousChoicesOrGoesBackToAWindow) {
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    apptest::ProgramUnderX app(x, directory);
    std::string dialog = app.window(apptest::dialogTitle, startLimit);
    ASSERT_FALSE(dialog.empty());
    // The screen above "Run in a window"; its first resolution is the server's only mode, 1024 x 768.
    x.keys(dialog, "Up Return");
    std::string window = app.window(apptest::matchTitle, 60s);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(app.geometry(window, "Width"), 1024);
    EXPECT_EQ(app.geometry(window, "Height"), 768);
    EXPECT_EQ(app.geometry(window, "Absolute upper-left X"), 0);
    EXPECT_EQ(app.geometry(window, "Absolute upper-left Y"), 0);

    // F1: the dialog again, over the match; Enter keeps what was chosen, so full screen again.
    window = reconfigure(app, window, "Return");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(app.geometry(window, "Width"), 1024);

    // F1 once more, and "Run in a window" below the screen: a window of 800 x 600.
    window = reconfigure(app, window, "Down Return");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(app.geometry(window, "Width"), 800);
    EXPECT_EQ(app.geometry(window, "Height"), 600);
    EXPECT_EQ(escape(app, window), 0);
    EXPECT_EQ(fileText(directory / "error.log"), "");
}

}  // namespace
