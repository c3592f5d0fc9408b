// BrainProcess on its own: what readLine hands back from brains that end, crash, close their output or
// write too much, and that nothing of a brain's group survives the object.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/brain/BrainProcess.h"
#include "support/ShellQuote.h"

namespace {

using Read = brain::BrainProcess::Read;

// A brain made of shell lines (a brain command is run with exec, so a bare list needs its own shell).
std::string shell(const std::string& script) { return "sh -c " + shellword::quoted(script); }

struct Step {
    Read read;
    std::string line;  // for LINE
};

// Everything the brain gives, read to its end (or up to a first time-out).
std::vector<Step> readAll(brain::BrainProcess& process, int timeoutMs = 5000) {
    std::vector<Step> steps;
    while (steps.size() < 10) {
        std::string line;
        const Read read = process.readLine(line, timeoutMs);
        steps.push_back({read, read == Read::LINE ? line : ""});
        if (read == Read::CLOSED || read == Read::TIMEOUT) break;
    }
    return steps;
}

std::string describe(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& s : steps)
        text += s.read == Read::LINE ? "'" + s.line + "' " : s.read == Read::TIMEOUT ? "timeout " : s.read == Read::CLOSED ? "closed " : "too-long ";
    return text;
}

TEST(BrainProcess, ReadsEveryLineTheBrainWroteThenSaysHowItWent) {
    const std::string longLine = "head -c 5000 /dev/zero | tr '\\0' x";
    const struct {
        std::string command;
        std::string steps;
        std::string went;
    } cases[] = {
        {"printf 'one\\r\\n\\ntwo\\n'; exit 4", "'one' '' 'two' closed ", "exit status 4"},
        {"printf 'no end'", "'no end' closed ", "exit status 0"},
        // The child keeps the output open; the brain's own end is what counts.
        {"sleep 600 & printf 'last\\n'; kill -SEGV $$", "'last' closed ", "killed by signal 11"},
        {"exec >&-; sleep 600", "closed ", "closed its output"},
        // A line over the cap: refused once, skipped to its end, the next line read as usual; whether the
        // line comes in one write or in several.
        {longLine + "; echo; echo next", "too-long 'next' closed ", "exit status 0"},
        {longLine + "; sleep 0.2; echo its-end; echo next", "too-long 'next' closed ", "exit status 0"},
    };
    for (const auto& c : cases) {
        brain::BrainProcess process;
        ASSERT_TRUE(process.start(shell(c.command)));
        EXPECT_EQ(describe(readAll(process)), c.steps) << c.command;
        EXPECT_EQ(process.howItWent(), c.went) << c.command;
    }
}

TEST(BrainProcess, ALineOfExactlyTheCapIsALine) {
    brain::BrainProcess process;
    ASSERT_TRUE(process.start(shell("head -c " + std::to_string(brain::BrainProcess::MAX_LINE) + " /dev/zero | tr '\\0' z; echo")));
    std::string line;
    ASSERT_EQ(process.readLine(line, 5000), Read::LINE);
    EXPECT_EQ(line, std::string(brain::BrainProcess::MAX_LINE, 'z'));
}

TEST(BrainProcess, ASilentBrainTimesOutAndAnsweringOneIsHeard) {
    brain::BrainProcess process;
    ASSERT_TRUE(process.start(shell("while read -r line; do echo \"got $line\"; done")));
    std::string line;
    EXPECT_EQ(process.readLine(line, 0), Read::TIMEOUT);
    EXPECT_EQ(process.readLine(line, 50), Read::TIMEOUT);
    ASSERT_TRUE(process.send("START 15"));
    ASSERT_EQ(process.readLine(line, 5000), Read::LINE);
    EXPECT_EQ(line, "got START 15");
    process.end(2000);  // its input closed: the loop ends
    EXPECT_FALSE(process.running());
    EXPECT_FALSE(process.send("TURN 1,1"));
}

// Gone, or a zombie waiting for whoever adopted it.
bool ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

TEST(BrainProcess, NothingOfTheGroupOutlivesTheObject) {
    pid_t child = -1;
    {
        brain::BrainProcess process;
        // A child left to the group's end, its pid written first, and a brain that waits.
        ASSERT_TRUE(process.start(shell("sleep 600 & echo $!; exec sleep 600")));
        std::string line;
        ASSERT_EQ(process.readLine(line, 5000), Read::LINE);
        child = std::stoi(line);
        ASSERT_FALSE(ended(child));
    }
    for (int wait = 0; wait < 100 && !ended(child); ++wait) usleep(50000);  // SIGKILL is prompt
    EXPECT_TRUE(ended(child));
    if (!ended(child)) kill(child, SIGKILL);
}

}  // namespace
