// pbrain-velmora driven as a manager drives it: a process, commands through a pipe, answers read
// back with a time-out. Every answer must be a legal move or the documented reply.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

#include "game/Rules.h"
#include "game/brain/BrainProcess.h"
#include "game/brain/Session.h"

namespace {

constexpr int ANSWER_MS = 5000;  // the brain is told 100 ms a move; this only catches a hang

class Brain {
public:
    explicit Brain(const std::string& level = "strong") {
        EXPECT_TRUE(process_.start(std::string(PBRAIN_PATH) + " --level " + level));
        send("START 15");
        EXPECT_EQ(answer(), "OK");
        send("INFO timeout_turn 100");
        send("INFO max_memory 83886080");
    }
    void send(const std::string& line) { ASSERT_TRUE(process_.send(line)); }
    std::string answer() {
        std::string line;
        if (process_.readLine(line, ANSWER_MS) != brain::BrainProcess::Read::LINE) return "<nothing>";
        return line;
    }
    // Reads a move, checks it is on the board and on an empty cell, and records it.
    void expectMove(const std::string& context) {
        const std::string line = answer();
        std::vector<int> n;
        ASSERT_TRUE(brain::parseNumbers(line, n) && n.size() == 2) << context << ": '" << line << "'";
        ASSERT_TRUE(onBoard(n[1], n[0])) << context << ": " << line;
        ASSERT_TRUE(taken.insert(n[1] * BOARD_SIZE + n[0]).second) << context << ": taken " << line;
        last = n[1] * BOARD_SIZE + n[0];
    }
    // An empty cell for the opponent, near the last move so the game stays in the middle.
    std::string freeCell() {
        for (int d = 1; d < BOARD_SIZE; ++d)
            for (int cell = 0; cell < BOARD_CELLS; ++cell)
                if (!taken.count(cell) && std::abs(cell / BOARD_SIZE - last / BOARD_SIZE) <= d &&
                    std::abs(cell % BOARD_SIZE - last % BOARD_SIZE) <= d) {
                    taken.insert(cell);
                    return std::to_string(cell % BOARD_SIZE) + "," + std::to_string(cell / BOARD_SIZE);
                }
        return "";
    }
    brain::BrainProcess process_;
    std::set<int> taken;
    int last = 7 * BOARD_SIZE + 7;
};

TEST(BrainProtocol, BeginThenTurnsAnswerLegalMovesAtEveryLevel) {
    for (const char* level : {"strong", "classic", "random"}) {
        Brain brain(level);
        brain.send("BEGIN");
        brain.expectMove(std::string(level) + " BEGIN");
        for (int turn = 0; turn < 8; ++turn) {
            brain.send("TURN " + brain.freeCell());
            brain.expectMove(std::string(level) + " TURN " + std::to_string(turn));
        }
    }
}

TEST(BrainProtocol, BoardOnAnEmptyBoardAndMidGameWithEitherSideToMove) {
    const struct {
        const char* name;
        std::vector<std::string> stones;  // x,y,who
        std::vector<std::string> answers; // when one answer is right; empty: any legal move
    } cases[] = {
        {"empty", {}, {}},
        {"we are second", {"7,7,2"}, {}},
        {"we are first, three stones", {"7,7,1", "8,8,2", "6,8,2"}, {}},
        {"our four in row 3 (x 4..7)", {"4,3,1", "5,3,1", "6,3,1", "7,3,1", "4,4,2", "5,4,2", "6,4,2"}, {"3,3", "8,3"}},
        {"their four in column 2 (y 5..8), closed at y 4", {"2,5,2", "2,6,2", "2,7,2", "2,8,2", "2,4,1", "9,9,1", "10,9,1"}, {"2,9"}},
        {"winning-line marker 3 counts as theirs", {"2,5,3", "2,6,3", "2,7,3", "2,8,3", "2,4,1", "9,9,1"}, {"2,9"}},
    };
    for (const char* level : {"strong", "classic"}) {
        for (const auto& c : cases) {
            Brain brain(level);
            brain.send("BOARD");
            for (const std::string& stone : c.stones) {
                brain.send(stone);
                brain.taken.insert(std::stoi(stone.substr(stone.find(',') + 1)) * BOARD_SIZE + std::stoi(stone));
            }
            brain.send("DONE");
            const std::string context = std::string(level) + ": " + c.name;
            brain.expectMove(context);
            const int row = brain.last / BOARD_SIZE, col = brain.last % BOARD_SIZE;
            const std::string move = std::to_string(col) + "," + std::to_string(row);
            if (!c.answers.empty() && std::string(level) == "strong") {
                EXPECT_TRUE(move == c.answers[0] || (c.answers.size() > 1 && move == c.answers[1])) << context << ": " << move;
            }
            // The game goes on from there.
            brain.send("TURN " + brain.freeCell());
            brain.expectMove(context + ", then TURN");
        }
    }
}

TEST(BrainProtocol, CarriageReturnsAndEmptyLinesChangeNothing) {
    Brain brain;
    brain.send("\r");
    brain.send("");
    brain.send("ABOUT\r");
    EXPECT_EQ(brain.answer().rfind("name=\"velmora\"", 0), 0u);
    brain.send("BOARD\r");
    brain.send("7,7,2\r");
    brain.send("DONE\r");
    brain.taken.insert(7 * BOARD_SIZE + 7);
    brain.expectMove("BOARD with CRLF");
    brain.send("TURN " + brain.freeCell() + "\r");
    brain.expectMove("TURN with CRLF");
}

TEST(BrainProtocol, RestartAndTakebackChangeTheBoard) {
    Brain brain;
    brain.send("BEGIN");
    brain.expectMove("BEGIN");
    const int first = brain.last;
    const std::string firstText = std::to_string(first % BOARD_SIZE) + "," + std::to_string(first / BOARD_SIZE);
    brain.send("TAKEBACK " + firstText);
    EXPECT_EQ(brain.answer(), "OK");
    brain.send("TAKEBACK " + firstText);  // nothing there any more
    EXPECT_EQ(brain.answer().rfind("ERROR", 0), 0u);
    // The cell is free again: the opponent may take it, and the brain must not answer it.
    brain.send("TURN " + firstText);
    brain.expectMove("TURN on the cell taken back");
    EXPECT_NE(brain.last, first);
    brain.send("RESTART");
    EXPECT_EQ(brain.answer(), "OK");
    brain.taken.clear();
    brain.send("BEGIN");  // only on an empty board
    brain.expectMove("BEGIN after RESTART");
}

TEST(BrainProtocol, BadInputIsAnsweredAndNeverEndsTheBrain) {
    Brain brain;
    const struct {
        const char* command;
        const char* reply;  // the start of the answer
    } cases[] = {
        {"FROBNICATE", "UNKNOWN"}, {"START 21", "ERROR"}, {"START 14", "ERROR"}, {"START", "ERROR"},
        {"TURN 15,3", "ERROR"},    {"TURN -1,3", "ERROR"}, {"TURN a,b", "ERROR"},  {"TURN 3", "ERROR"},
        {"TAKEBACK 1,1,1", "ERROR"},
    };
    for (const auto& c : cases) {
        brain.send(c.command);
        EXPECT_EQ(brain.answer().rfind(c.reply, 0), 0u) << c.command;
    }
    // The manager reads nothing after INFO or a BOARD line: their errors come with the next answer.
    brain.send("INFO rule 4");
    brain.send("INFO timeout_turn soon");
    brain.send("BOARD");
    brain.send("7,7");  // no owner
    brain.send("7,7,1");
    brain.send("7,7,2");  // the same cell twice
    brain.send("DONE");
    for (const char* what : {"INFO rule 4", "INFO timeout_turn", "BOARD 7,7", "BOARD 7,7,2"})
        EXPECT_EQ(brain.answer().rfind("ERROR", 0), 0u) << what;
    brain.taken.insert(7 * BOARD_SIZE + 7);
    brain.expectMove("after bad BOARD lines");
    brain.send("TURN " + brain.freeCell());
    brain.expectMove("after all of it");
    // Settings it accepts say nothing; the next answer is the move.
    brain.send("INFO time_left -200");  // over time already: answer at once
    brain.send("INFO rule 0");
    brain.send("INFO game_type 1");
    brain.send("TURN " + brain.freeCell());
    brain.expectMove("after silent INFO");
}

// Whole sessions through the shell: what comes out, and how the brain ends.
struct Transcript {
    std::string output;
    int status = -1;
    double ms = 0;
};

// The brain with options (stderr folded into the output), its input on standard input.
Transcript runWith(const std::string& options, const std::string& input) {
    const std::string command = "printf '" + input + "' | " + PBRAIN_PATH + " " + options + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    Transcript result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

Transcript run(const std::string& input) { return runWith("", input); }

TEST(BrainProtocol, ASeedThatIsNotANumberIsRefused) {
    for (const char* seed : {"abc", "''", "-1", "18446744073709551616", "4294967296", "12x", "+5"}) {
        const Transcript refused = runWith(std::string("--level random --seed ") + seed, "START 15\\n");
        EXPECT_NE(refused.status, 0) << seed;
        EXPECT_NE(refused.output.find("seed"), std::string::npos) << seed << ": " << refused.output;
        EXPECT_EQ(refused.output.find("OK"), std::string::npos) << seed;
    }
    const Transcript played = runWith("--level random --seed 4294967295", "START 15\\nBEGIN\\n");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.output.substr(0, 3), "OK\n");
}

TEST(BrainProtocol, EndStopsAtOnceAndEndOfInputEndsCleanly) {
    const Transcript ended = run("START 15\\nEND\\nBEGIN\\n");
    EXPECT_EQ(ended.output, "OK\n");  // nothing after END, and BEGIN never read
    EXPECT_EQ(ended.status, 0);
    const Transcript eof = run("START 15\\nINFO timeout_turn 50\\nBEGIN\\n");
    EXPECT_EQ(eof.status, 0);
    EXPECT_EQ(eof.output.substr(0, 3), "OK\n");
    const Transcript nothing = run("");
    EXPECT_EQ(nothing.output, "");
    EXPECT_EQ(nothing.status, 0);
}

}  // namespace
