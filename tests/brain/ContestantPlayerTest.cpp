// A brain at the match's board: each fault ends its move with the reason, a brain that hangs leaves
// no process behind, and after a take back the brain is given the whole board again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "game/brain/ContestantPlayer.h"
#include "support/BrainScripts.h"

namespace {

// A process that is gone or only waits to be reaped.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return true;
    return state == "Z" || state == "X";
}

using BrainAtTheBoard = testsupport::BrainScripts;

TEST_F(BrainAtTheBoard, EachFaultEndsTheMoveWithItsReason) {
    // Time enough for a shell on a busy machine, except for the brain that is to lose on time.
    const struct {
        const char* name;
        const char* onMove;
        int toleranceMs;
        const wchar_t* fault;
    } cases[] = {
        {"garbage", "echo 'my move is 7 7'", 4000, L"answered 'my move is 7 7', no move"},
        {"occupied", "echo 7,7", 4000, L"played h8, a taken cell"},
        {"offboard", "echo 15,3", 4000, L"played off the board"},
        {"crash", "exit 3", 4000, L"the brain has gone"},  // and how, as far as the arena saw it
        {"hang", "sleep 30", 300, L"no move in 350 ms"},
    };
    for (const auto& c : cases) {
        brain::ContestantPlayer player(brain::makeContestant(brain(c.name, c.onMove), 1), -1, 50, c.toleranceMs);
        int cells[BOARD_CELLS] = {};
        cells[cellOf(7, 7)] = +1;  // the first player's stone, the opponent's for this brain
        int row = -1, col = -1;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(player.move(row, col, cells, 7, 7)) << c.name;
        EXPECT_EQ(player.fault().rfind(c.fault, 0), 0u) << c.name << ": " << std::string(player.fault().begin(), player.fault().end());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
        EXPECT_FALSE(player.move(row, col, cells, 7, 7)) << "a lost brain stays lost: " << c.name;
    }
}

TEST_F(BrainAtTheBoard, ABrainThatHangsLeavesNoProcessBehind) {
    const std::string pids = (dir_ / "pids").string();
    const std::string script = brain("hangs", "echo $$ >> " + pids + "; sleep 30 & echo $! >> " + pids + "; wait");
    {
        brain::ContestantPlayer player(brain::makeContestant(script, 1), +1, 50, 1500);
        int cells[BOARD_CELLS] = {};
        int row, col;
        EXPECT_FALSE(player.move(row, col, cells, -1, -1));
        EXPECT_EQ(player.fault(), L"no move in 1550 ms");
    }
    std::ifstream in(pids);
    std::vector<pid_t> started;
    for (pid_t pid; in >> pid;) started.push_back(pid);
    ASSERT_EQ(started.size(), 2u) << "the brain and its child";
    for (pid_t pid : started) {
        for (int i = 0; i < 100 && !gone(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(gone(pid)) << pid;
    }
}

// Our own brain as a process: it plays on after a take back (the board it is shown is not the one
// its last move left), and from a position it did not see arise.
TEST_F(BrainAtTheBoard, TheBrainIsShownTheWholeBoardAfterATakeBack) {
    const std::string command = std::string(PBRAIN_PATH) + " --level classic";
    brain::ContestantPlayer player(brain::makeContestant(command, 1), -1, 200, 2000);
    int cells[BOARD_CELLS] = {};
    cells[cellOf(7, 7)] = +1;
    int row = -1, col = -1;
    ASSERT_TRUE(player.move(row, col, cells, 7, 7)) << std::string(player.fault().begin(), player.fault().end());
    ASSERT_TRUE(onBoard(row, col));
    EXPECT_EQ(cells[cellOf(row, col)], 0);

    // Taken back: the brain's stone is gone and the person played elsewhere.
    cells[cellOf(7, 7)] = 0;
    cells[cellOf(3, 3)] = +1;
    ASSERT_TRUE(player.move(row, col, cells, 3, 3)) << std::string(player.fault().begin(), player.fault().end());
    EXPECT_EQ(cells[cellOf(row, col)], 0);
    cells[cellOf(row, col)] = -1;

    // And on as usual, told only the opponent's move.
    cells[cellOf(3, 4)] = +1;
    ASSERT_TRUE(player.move(row, col, cells, 3, 4));
    EXPECT_EQ(cells[cellOf(row, col)], 0);
}

}  // namespace
