// velmora-arena against brain scripts that break the rules of the pipes: children left behind, a line
// without end, a crash while a child holds the output, lines nobody asked for; and results files that
// cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "ArenaRun.h"
#include "support/ScratchDirectory.h"

extern char** environ;

namespace {

using namespace arenatest;

// "NAME [ARGUMENTS]" of a script in brains/.
std::string script(const std::string& nameAndArguments) {
    const std::size_t blank = nameAndArguments.find(' ');
    return "sh " + quoted(std::string(VELMORA_SOURCE_DIR) + "/tests/arena/brains/" + nameAndArguments.substr(0, blank)) +
           (blank == std::string::npos ? "" : nameAndArguments.substr(blank));
}

// The processes of group pgid that still run (zombies have ended).
std::vector<int> liveMembers(int pgid) {
    std::vector<int> members;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        int parent = 0, group = 0;
        fields >> state >> parent >> group;
        if (group == pgid && state != 'Z') members.push_back(std::stoi(name));
    }
    return members;
}

// Waits (a few seconds at most: a killed process ends at once) for every group named in the brains'
// pid file to be empty; returns what is left, and kills it so a failing test leaves nothing behind.
std::vector<int> leftOver(const std::filesystem::path& pidFile, int& groups) {
    std::vector<int> pgids;
    std::ifstream in(pidFile);
    for (int pid, child; in >> pid >> child;) pgids.push_back(pid);
    groups = static_cast<int>(pgids.size());
    std::vector<int> left;
    for (int wait = 0; wait < 100; ++wait) {
        left.clear();
        for (int pgid : pgids)
            for (int member : liveMembers(pgid)) left.push_back(member);
        if (left.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int pid : left) kill(pid, SIGKILL);
    return left;
}

TEST(ArenaBrains, NoProcessOfABrainsGroupOutlivesItsGame) {
    const struct {
        const char* mode;
        const char* ending;
    } cases[] = {
        {"garbage", "(no move in the answer: no move)"},  // exits on END by itself
        {"crash", "(crash: "},
        {"hang", "(time: "},
    };
    for (const auto& c : cases) {
        testsupport::ScratchDirectory scratch;
        const std::string brain = script("with-child.sh") + " " + quoted((scratch.where() / "pids").string()) + " " + c.mode;
        const ArenaRun run = arena("--games 4 --ms 50 --tolerance 300 random " + quoted(brain));
        EXPECT_EQ(run.rows[1].losses, 4) << c.mode << "\n" << run.output;
        EXPECT_NE(run.output.find(c.ending), std::string::npos) << c.mode << "\n" << run.output;
        int groups = 0;
        EXPECT_EQ(leftOver(scratch.where() / "pids", groups), std::vector<int>{}) << c.mode;
        EXPECT_EQ(groups, 4) << c.mode;
    }
}

TEST(ArenaBrains, AnArenaStoppedBySignalEndsItsBrains) {
    for (int signal : {SIGTERM, SIGINT}) {
        testsupport::ScratchDirectory scratch;
        const std::string pids = (scratch.where() / "pids").string();
        const std::string brain = script("with-child.sh") + " " + quoted(pids) + " hang";
        const char* argv[] = {ARENA_PATH, "--tolerance", "60000", "random", brain.c_str(), nullptr};
        pid_t arenaPid = -1;
        ASSERT_EQ(posix_spawn(&arenaPid, ARENA_PATH, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        auto started = [&] {
            std::error_code error;
            const auto size = std::filesystem::file_size(pids, error);
            return !error && size > 0;
        };
        for (int wait = 0; wait < 200 && !started(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // and been asked for a move
        kill(arenaPid, signal);
        int status = 0;
        waitpid(arenaPid, &status, 0);
        // A brain started in the arena's last moments writes its line a moment later: give it time
        // to show (once the game's brain was killed, the next game used to start one).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int groups = 0;
        EXPECT_EQ(leftOver(pids, groups), std::vector<int>{}) << strsignal(signal);
        EXPECT_EQ(groups, 1) << strsignal(signal);
    }
}

TEST(ArenaBrains, EachBreachOfThePipesLosesForTheBrainThatMadeIt) {
    const struct {
        const char* brain;
        const char* ending;
        int Row::*counted;
    } cases[] = {
        {"flood.sh", "(protocol fault: a line longer than 4096 bytes)", &Row::illegal},
        {"flood.sh log", "(protocol fault: more than 1048576 bytes of log lines for one move)", &Row::illegal},
        {"two-lines.sh", "(protocol fault: unrequested '14,14')", &Row::illegal},
        // Its log lines are no answers; its third move is.
        {"chatty.sh", "(illegal move: on a stone at 14,14)", &Row::illegal},
    };
    for (const auto& c : cases) {
        const ArenaRun run = arena("--games 2 --ms 50 --tolerance 300 random " + quoted(script(c.brain)));
        EXPECT_EQ(run.rows[1].losses, 2) << c.brain << "\n" << run.output;
        EXPECT_EQ(run.rows[1].*(c.counted), 2) << c.brain << "\n" << run.output;
        const std::size_t first = run.output.find(c.ending);
        EXPECT_NE(first, std::string::npos) << c.brain << "\n" << run.output;
        EXPECT_NE(run.output.find(c.ending, first + 1), std::string::npos) << c.brain << "\n" << run.output;
    }
}

TEST(ArenaBrains, ACrashIsACrashWhileAChildHoldsTheOutput) {
    testsupport::ScratchDirectory scratch;
    const std::string brain = script("with-child.sh") + " " + quoted((scratch.where() / "pids").string()) + " crash";
    const ArenaRun run = arena("--games 2 --ms 50 --tolerance 5000 random " + quoted(brain));
    EXPECT_EQ(run.rows[1].crashes, 2) << run.output;
    EXPECT_NE(run.output.find("(crash: the brain has gone, exit status 3)"), std::string::npos) << run.output;
    int groups = 0;
    EXPECT_EQ(leftOver(scratch.where() / "pids", groups), std::vector<int>{});
}

TEST(ArenaResults, AFileThatCannotBeWrittenIsAnError) {
    testsupport::ScratchDirectory scratch;
    const std::string missing = (scratch.where() / "no-such-folder" / "games.txt").string();
    const struct {
        std::string option;
        const char* reason;
    } cases[] = {
        {"--record /dev/full", "/dev/full: No space left on device"},
        {"--sgf /dev/full", "/dev/full: No space left on device"},
        {"--record " + quoted(missing), "games.txt: No such file or directory"},
        {"--sgf " + quoted(missing), "games.txt: No such file or directory"},
    };
    for (const auto& c : cases) {
        const ArenaRun run = arena("--games 2 --ms 20 " + c.option + " strong random");
        EXPECT_NE(run.status, 0) << c.option << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.option << "\n" << run.output;
    }
}

}  // namespace
