// The match as a game in the real program under an X server of the test's own: a person plays, F5
// takes back the last move pair and F2 starts anew while the game is saved after every change; a saved
// game loads into the position velmora-match loads it into; our brain as a process plays a whole game
// at the board; a brain that hangs loses on time and leaves no process behind.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

// Moves in an SGF record (";B[" and ";W[" nodes).
int recordedMoves(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (std::size_t at = 0; (at = text.find('[', at)) != std::string::npos; ++at)
        n += at >= 2 && text[at - 2] == ';' && (text[at - 1] == 'B' || text[at - 1] == 'W');
    return n;
}

bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return true;
    return state == "Z" || state == "X";
}

class MatchGameTest : public ProgramTest {
protected:
    // The board as the window shows it once `done` holds for it (within `limit`).
    template <class Done>
    bool boardWhen(Done done, Clock::duration limit = 30s) {
        for (auto end = Clock::now() + limit; Clock::now() < end;) {
            if (std::optional<Picture> shot = screenshot(); shot && shot->width == 800 && shot->height == 600) {
                board = stonesIn(*shot);
                if (done(board)) return true;
            }
            std::this_thread::sleep_for(300ms);
        }
        return false;
    }
    void click(int row, int col) {
        auto [px, py] = pixelOf(row, col);
        x->run("timeout 10 xdotool mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) +
               " sleep 0.3 click 1");
    }
    // Held a moment, as fingers hold keys.
    void press(const std::string& key) {
        x->run("timeout 10 xdotool windowfocus --sync " + window);
        std::this_thread::sleep_for(400ms);
        x->run("xdotool keydown " + key + " sleep 0.2 keyup " + key);
    }
    Stones board{};
};

TEST_F(MatchGameTest, APersonTakesBackAndStartsAgainAndTheGameIsSavedAsItGoes) {
    const fs::path record = directory / "game.sgf";
    ASSERT_NO_FATAL_FAILURE(start({"--player1", "human", "--move-interval", "100", "--save", record.string()}));
    click(3, 3);
    ASSERT_TRUE(boardWhen([](const Stones& s) { return count(s) == 2; })) << drawn(board);
    click(11, 11);
    ASSERT_TRUE(boardWhen([](const Stones& s) { return count(s) == 4; })) << drawn(board);
    EXPECT_EQ(board[11 * 15 + 11], 1);
    EXPECT_EQ(recordedMoves(record), 4);

    press("F5");
    EXPECT_TRUE(boardWhen([](const Stones& s) { return count(s) == 2; }, 10s)) << drawn(board);
    EXPECT_EQ(board[3 * 15 + 3], 1) << drawn(board);
    EXPECT_EQ(board[11 * 15 + 11], 0) << drawn(board);
    EXPECT_EQ(recordedMoves(record), 2);

    press("F2");
    EXPECT_TRUE(boardWhen([](const Stones& s) { return count(s) == 0; }, 10s)) << drawn(board);
    EXPECT_EQ(recordedMoves(record), 0);
    click(7, 7);  // the new match is played like the first
    EXPECT_TRUE(boardWhen([](const Stones& s) { return count(s) == 2; })) << drawn(board);
    escapeEndsItCleanly();
}

TEST_F(MatchGameTest, ASavedGameLoadsIntoTheSamePositionAsInTheTerminalTool) {
    const fs::path record = directory / "game.sgf";
    std::ofstream(record) << "(;GM[4]FF[4]SZ[15];B[ih];W[hg];B[ig];W[gf];B[fe];W[ge];B[hh])\n";
    const Stones tool = toolBoard("--load " + record.string() + " --player1 human --player2 human < /dev/null");
    ASSERT_EQ(count(tool), 7) << drawn(tool);
    ASSERT_NO_FATAL_FAILURE(start({"--player2", "human", "--load", record.string()}));
    EXPECT_TRUE(boardWhen([&](const Stones& s) { return s == tool; }, 20s)) << drawn(board) << "\n" << drawn(tool);
    escapeEndsItCleanly();
}

TEST_F(MatchGameTest, OurBrainAsAProcessPlaysAWholeGameAtTheBoard) {
    // A copy of its own, so that no other test's brain is taken for one left behind.
    const fs::path brain = directory / "pbrain-at-the-board";
    fs::copy_file(PBRAIN_PATH, brain);
    ASSERT_NO_FATAL_FAILURE(
        start({"--player2", "brain:" + brain.string() + " --level strong", "--level", "100", "--move-interval", "50"}));
    // The game ends (a five: the strong brain beats the classic player) and the board stays.
    Stones last{};
    int still = 0;
    EXPECT_TRUE(boardWhen(
        [&](const Stones& s) {
            still = s == last ? still + 1 : 0;
            last = s;
            return count(s) >= 9 && still >= 8;
        },
        120s))
        << drawn(board);
    int five = 0;
    for (int i = 0; i < 225; ++i) five += board[i] == -1;
    EXPECT_GE(five, 5) << drawn(board);
    escapeEndsItCleanly();
    // (The bracket keeps pgrep from finding the shell that runs it.)
    EXPECT_EQ(x->run("pgrep -f '" + directory.string() + "/[p]brain-at-the-board' || true"), "");
}

TEST_F(MatchGameTest, ABrainThatHangsLosesOnTimeAndLeavesNoProcessBehind) {
    const fs::path pids = directory / "pids", brain = directory / "hangs";
    std::ofstream(brain) << "#!/bin/sh\n"
                            "while read line; do\n"
                            "  case \"$line\" in\n"
                            "    START*) echo OK ;;\n"
                            "    INFO*|[0-9]*|BOARD*) ;;\n"
                            "    *) echo $$ >> " << pids.string() << "; sleep 60 & echo $! >> " << pids.string()
                         << "; wait ;;\n"
                            "  esac\n"
                            "done\n";
    fs::permissions(brain, fs::perms::owner_all);
    ASSERT_NO_FATAL_FAILURE(start({"--player2", "brain:" + brain.string(), "--level", "500", "--move-interval", "50"}));
    // The first player's opening, then nothing: the brain loses after 500 + 1000 ms, and the window
    // went on drawing meanwhile.
    ASSERT_TRUE(boardWhen([](const Stones& s) { return count(s) == 1; })) << drawn(board);
    std::vector<pid_t> started;
    for (auto end = Clock::now() + 20s; Clock::now() < end && started.size() < 2;) {
        started.clear();
        std::ifstream in(pids);
        for (pid_t pid; in >> pid;) started.push_back(pid);
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(started.size(), 2u);
    bool ended = false;
    for (auto end = Clock::now() + 20s; Clock::now() < end && !ended;) {
        ended = gone(started[0]) && gone(started[1]);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(ended) << "the brain and its child are gone once it has lost, the program still running";
    EXPECT_TRUE(app->process.running());
    EXPECT_EQ(count(board), 1);
    escapeEndsItCleanly();
}

}  // namespace
