// pbrain-velmora on the boards and rules of the Gomocup leagues: 15 x 15 to 20 x 20, freestyle
// (rule 0) and exactly five (rule 1), driven through its pipes as a manager drives it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/brain/BrainProcess.h"
#include "game/brain/Session.h"

namespace {

constexpr int TURN_MS = 200;
constexpr int LATE_MS = 1000;  // over the turn before the answer counts as late (a loaded machine)

class LeagueBrain {
public:
    LeagueBrain(int size, int rule, const std::string& level = "strong") : size(size), cells(size * size, 0) {
        EXPECT_TRUE(process_.start(std::string(PBRAIN_PATH) + " --level " + level));
        send("START " + std::to_string(size));
        started = answer();
        send("INFO timeout_turn " + std::to_string(TURN_MS));
        send("INFO rule " + std::to_string(rule));
    }
    void send(const std::string& line) { ASSERT_TRUE(process_.send(line)); }
    std::string answer(int ms = TURN_MS + LATE_MS) {
        std::string line;
        if (process_.readLine(line, ms) != brain::BrainProcess::Read::LINE) return "<nothing in time>";
        return line;
    }
    // The brain's move: on the board, on an empty cell, in time. -1 when it is not.
    int move(const std::string& context) {
        const std::string line = answer();
        std::vector<int> n;
        EXPECT_TRUE(brain::parseNumbers(line, n) && n.size() == 2) << context << ": '" << line << "'";
        if (n.size() != 2 || n[0] < 0 || n[0] >= size || n[1] < 0 || n[1] >= size) return -1;
        const int cell = n[1] * size + n[0];
        EXPECT_EQ(cells[static_cast<std::size_t>(cell)], 0) << context << ": taken " << line;
        return cells[static_cast<std::size_t>(cell)] == 0 ? cell : -1;
    }
    std::string text(int cell) const { return std::to_string(cell % size) + "," + std::to_string(cell / size); }

    int size;
    std::vector<int> cells;  // 1 the brain's stones, 2 ours
    std::string started;

private:
    brain::BrainProcess process_;
};

// The run through cell along each line is five (or, freely, more).
bool wins(const std::vector<int>& cells, int size, int cell, bool exactFive) {
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    const int colour = cells[static_cast<std::size_t>(cell)];
    for (const auto& step : steps) {
        int run = 1;
        for (int sign : {-1, 1})
            for (int r = cell / size + sign * step[0], c = cell % size + sign * step[1];
                 r >= 0 && r < size && c >= 0 && c < size && cells[static_cast<std::size_t>(r * size + c)] == colour;
                 r += sign * step[0], c += sign * step[1])
                ++run;
        if (exactFive ? run == 5 : run >= 5) return true;
    }
    return false;
}

TEST(BrainLeagues, StartAnswersOkForEverySupportedSizeAndErrorForTheRest) {
    for (int size = 15; size <= 20; ++size) EXPECT_EQ(LeagueBrain(size, 0).started, "OK") << size;
    for (int size : {0, 5, 14, 21, 100}) EXPECT_EQ(LeagueBrain(size, 0).started.rfind("ERROR", 0), 0u) << size;
    // The classic level is the design's player: 15 x 15 freestyle, and says so.
    EXPECT_EQ(LeagueBrain(15, 0, "classic").started, "OK");
    LeagueBrain classic20(20, 0, "classic");
    EXPECT_NE(classic20.started.find("15 x 15"), std::string::npos) << classic20.started;
    LeagueBrain classicExact(15, 1, "classic");
    classicExact.send("ABOUT");  // the error about the rule comes with the next answer
    EXPECT_EQ(classicExact.answer().rfind("ERROR", 0), 0u);
}

// Row 3: the opponent's stone at x 1, ours at x 2..5 and 7. The gap at x 6 makes six, which wins
// freely and not under exactly five, where the opponent's four in column 10 must be blocked instead.
TEST(BrainLeagues, SixInARowWinsOnlyUnderFreestyle) {
    for (int size : {15, 20})
        for (int rule : {0, 1}) {
            LeagueBrain brain(size, rule);
            brain.send("BOARD");
            for (const char* stone : {"2,3,1", "3,3,1", "4,3,1", "5,3,1", "7,3,1", "10,4,1", "1,3,2", "10,5,2",
                                      "10,6,2", "10,7,2", "10,8,2", "13,12,2"})
                brain.send(stone);
            brain.send("DONE");
            const int cell = brain.move("rule " + std::to_string(rule));
            EXPECT_EQ(brain.text(cell), rule == 0 ? "6,3" : "10,9") << "size " << size << " rule " << rule;
        }
}

// Whole games against a simple opponent that plays next to the brain's last stone, starting far from
// the centre on the large board: every answer legal and in time, the game won or the board full.
TEST(BrainLeagues, PlaysLegalGamesInTimeOnEveryLeagueBoard) {
    for (int size : {15, 20})
        for (int rule : {0, 1}) {
            const std::string context = "size " + std::to_string(size) + " rule " + std::to_string(rule);
            LeagueBrain brain(size, rule);
            ASSERT_EQ(brain.started, "OK") << context;
            int ours = (size - 2) * size + size - 3;  // near a corner: cells a 15 x 15 board does not have
            int winner = 0;
            for (int turn = 0; turn < size * size / 2 && winner == 0; ++turn) {
                brain.cells[static_cast<std::size_t>(ours)] = 2;
                if (wins(brain.cells, size, ours, rule == 1)) {
                    winner = 2;
                    break;
                }
                const auto asked = std::chrono::steady_clock::now();
                brain.send("TURN " + brain.text(ours));
                const int cell = brain.move(context + " turn " + std::to_string(turn));
                ASSERT_GE(cell, 0) << context;
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
                EXPECT_LT(ms, TURN_MS + LATE_MS) << context;
                brain.cells[static_cast<std::size_t>(cell)] = 1;
                if (wins(brain.cells, size, cell, rule == 1)) winner = 1;
                // Next to it, the first empty cell clockwise from above.
                ours = -1;
                for (int d = 1; d < size && ours < 0; ++d)
                    for (int i = 0; i < size * size && ours < 0; ++i)
                        if (brain.cells[static_cast<std::size_t>(i)] == 0 && std::abs(i / size - cell / size) <= d &&
                            std::abs(i % size - cell % size) <= d)
                            ours = i;
            }
            EXPECT_EQ(winner, 1) << context;  // the strong level beats this opponent
        }
}

}  // namespace
