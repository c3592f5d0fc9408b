// A person plays the first side in the real program under an X server of the test's own: a click on
// a square places a red stone there and the computer answers with a green one; a click on a stone
// places nothing; the arrow keys and Enter place a stone too.
#include <gtest/gtest.h>

#include <cmath>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

using MatchPersonTest = ProgramTest;

TEST_F(MatchPersonTest, ClicksAndKeysPlaceStonesAndTheComputerAnswers) {
    ASSERT_NO_FATAL_FAILURE(start({"--player1", "human", "--move-interval", "100"}));

    // The board as the window shows it, once `done` holds for it (within `limit`).
    Stones board{};
    auto boardWhen = [&](auto done, Clock::duration limit) {
        for (auto end = Clock::now() + limit; Clock::now() < end;) {
            if (std::optional<Picture> shot = screenshot(); shot && shot->width == 800 && shot->height == 600) {
                board = stonesIn(*shot);
                if (done(board)) return true;
            }
            std::this_thread::sleep_for(300ms);
        }
        return false;
    };
    auto click = [&](int row, int col) {
        auto [px, py] = pixelOf(row, col);
        x->run("timeout 10 xdotool mousemove --window " + window + " " + std::to_string(px) + " " +
               std::to_string(py) + " sleep 0.3 click 1");
    };

    // Nothing happens until the person moves.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(boardWhen([](const Stones&) { return true; }, 30s));
    EXPECT_EQ(count(board), 0) << drawn(board);

    // The window has the keyboard from the dialog; the pointer needs no focus.
    click(3, 3);
    EXPECT_TRUE(boardWhen([](const Stones& s) { return count(s) >= 2; }, 30s)) << drawn(board);
    EXPECT_EQ(board[3 * 15 + 3], 1) << drawn(board);
    EXPECT_EQ(count(board), 2) << drawn(board);
    int answer = -1;
    for (int i = 0; i < 225; ++i)
        if (board[i] == -1) answer = i;
    ASSERT_GE(answer, 0);

    // On the computer's stone: nothing, however long one waits.
    click(answer / 15, answer % 15);
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(boardWhen([](const Stones&) { return true; }, 10s));
    EXPECT_EQ(count(board), 2) << drawn(board);

    // The pointer left the cursor on the computer's stone: one to the right, then Enter. Keys are
    // held a moment, as fingers hold them.
    int row = answer / 15, col = answer % 15 < 14 ? answer % 15 + 1 : answer % 15 - 1;
    const char* step = answer % 15 < 14 ? "Right" : "Left";
    x->run("timeout 10 xdotool windowfocus --sync " + window);
    std::this_thread::sleep_for(400ms);
    x->run(std::string("xdotool keydown ") + step + " sleep 0.2 keyup " + step +
           " sleep 0.2 keydown Return sleep 0.2 keyup Return");
    EXPECT_TRUE(boardWhen([](const Stones& s) { return count(s) >= 4; }, 30s)) << drawn(board);
    EXPECT_EQ(board[row * 15 + col], 1) << drawn(board);
    EXPECT_EQ(count(board), 4) << drawn(board);

    escapeEndsItCleanly();
}

}  // namespace
