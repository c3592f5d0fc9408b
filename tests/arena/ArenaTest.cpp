// velmora-arena as a program: games against the random brain, and brains that crash, hang, answer
// garbage or play on a stone, each fault counted against the brain that made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/arena/Arena.h"
#include "ArenaRun.h"
#include "support/BrainScripts.h"

namespace {

using namespace arenatest;

using Scripts = testsupport::BrainScripts;

TEST_F(Scripts, TheStrongPlayerBeatsTheRandomBrainOverThePipes) {
    const std::string random = std::string("'") + PBRAIN_PATH + " --level random'";
    const ArenaRun run = arena("--games 2 --ms 50 strong " + random);
    EXPECT_EQ(run.rows[0].wins, 2) << run.output;
    EXPECT_EQ(run.rows[1].losses, 2) << run.output;
    EXPECT_EQ(run.rows[1].illegal + run.rows[1].timeouts + run.rows[1].crashes, 0) << run.output;
}

TEST_F(Scripts, EachFaultLosesTheGameForTheBrainThatMadeIt) {
    const struct {
        const char* name;
        std::string onMove;
        int Row::*counted;
    } cases[] = {
        {"garbage", "echo 'my move is 7 7'", &Row::illegal},
        {"occupied", "echo 7,7", &Row::illegal},  // the centre holds the opening's first stone
        {"offboard", "echo 15,3", &Row::illegal},
        {"crash", "exit 3", &Row::crashes},
        {"hang", "sleep 30", &Row::timeouts},
    };
    for (const auto& c : cases) {
        const std::string script = brain(c.name, c.onMove);
        const ArenaRun run = arena("--games 2 --ms 50 --tolerance 300 random " + script);
        EXPECT_EQ(run.rows[0].wins, 2) << c.name << "\n" << run.output;
        EXPECT_EQ(run.rows[1].losses, 2) << c.name << "\n" << run.output;
        EXPECT_EQ(run.rows[1].*(c.counted), 2) << c.name << "\n" << run.output;
        EXPECT_EQ(run.rows[0].illegal + run.rows[0].timeouts + run.rows[0].crashes, 0) << c.name;
    }
}

TEST_F(Scripts, WritesEachGameAsALineAndAsSgf) {
    const std::filesystem::path openings = dir_ / "openings.txt";
    std::ofstream(openings) << "# two openings\n7,7 8,7 7,8\n\n3,3 4,4 5,5\n";
    const std::filesystem::path lines = dir_ / "games.txt", sgf = dir_ / "games.sgf";
    const ArenaRun run = arena("--quiet --ms 50 --openings " + openings.string() + " --record " + lines.string() +
                               " --sgf " + sgf.string() + " strong random");
    EXPECT_EQ(run.rows[0].wins, 4) << run.output;
    std::ifstream games(lines), sgfs(sgf);
    std::string line;
    int count = 0;
    while (std::getline(games, line)) {
        ++count;
        EXPECT_EQ(line.rfind(count <= 2 ? "7,7 8,7 7,8 " : "3,3 4,4 5,5 ", 0), 0u) << line;
        EXPECT_NE(line.find("strong wins (five)"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 4);
    std::getline(sgfs, line);
    EXPECT_EQ(line.rfind("(;GM[4]FF[4]SZ[15]PB[strong]PW[random]RE[B+];B[hh];W[ih];B[hi];", 0), 0u) << line;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Scripts, GamesAtOnceAreTheGamesOfASerialRun) {
    const std::string openings = std::string(VELMORA_SOURCE_DIR) + "/tools/openings.txt";
    std::string records[2], outputs[2];
    for (int jobs : {1, 4}) {
        const std::filesystem::path file = dir_ / ("games-" + std::to_string(jobs) + ".txt");
        const ArenaRun run = arena("--games 44 --jobs " + std::to_string(jobs) + " --openings " + openings +
                                   " --record " + file.string() + " random random");
        records[jobs / 4] = slurp(file);
        // All alike but the move times at the end of the table.
        outputs[jobs / 4] = run.output.substr(0, run.output.find("\nside "));
        for (const Row& row : run.rows)
            for (int Row::*field : {&Row::wins, &Row::losses, &Row::draws, &Row::illegal, &Row::timeouts, &Row::crashes})
                outputs[jobs / 4] += " " + std::to_string(row.*field);
    }
    EXPECT_EQ(std::count(records[0].begin(), records[0].end(), '\n'), 44) << records[0];
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(outputs[0], outputs[1]);
    // Games 41 and 42 repeat the first opening.
    std::istringstream lines(records[0]);
    int firstOpening = 0;
    for (std::string line; std::getline(lines, line);) firstOpening += line.rfind("7,7 7,6 9,9 ", 0) == 0;
    EXPECT_EQ(firstOpening, 4) << records[0];
}

TEST_F(Scripts, TheSprtStopsTheMatchWhenItDecides) {
    const struct {
        const char* contestants;
        const char* games;
        const char* verdict;
    } cases[] = {
        {"strong random", "--games 400", "accept H1"},   // 20 pairs won give LLR 2.67
        {"random strong", "--games 400", "accept H0"},
        {"strong random", "", "inconclusive"},  // one opening, one pair
    };
    for (const auto& c : cases) {
        const ArenaRun run = arena(std::string("--ms 20 --jobs 3 --sprt 0,50,0.05,0.05 ") + c.games + " " + c.contestants);
        EXPECT_NE(run.output.find(std::string(", ") + c.verdict + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("LLR "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("(-2.94, 2.94)"), std::string::npos) << run.output;
        const int games = run.rows[0].wins + run.rows[0].losses + run.rows[0].draws;
        EXPECT_LT(games, 100) << run.output;
        EXPECT_EQ(games % 2, 0) << run.output;
    }
}

TEST_F(Scripts, EachContestantHasItsOwnTime) {
    // It answers with the time it was given, which is no move.
    const std::string timed = brain("timed", "echo \"given $turn\"");
    std::ofstream(timed, std::ios::trunc) << "#!/bin/sh\n"
                                             "while read line; do\n"
                                             "  case \"$line\" in\n"
                                             "    START*) echo OK ;;\n"
                                             "    'INFO timeout_turn '*) turn=${line#INFO timeout_turn } ;;\n"
                                             "    BEGIN*|TURN*|DONE*) echo \"given $turn\" ;;\n"
                                             "  esac\n"
                                             "done\n";
    const ArenaRun run = arena("--ms-first 250 --ms-second 400 " + timed + " random");
    EXPECT_NE(run.output.find("ms a move for " + timed + " at 250 ms, 400 ms for random at 400 ms"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("(no move in the answer: given 250)"), std::string::npos) << run.output;
    EXPECT_EQ(run.rows[0].illegal, 2) << run.output;
}

TEST(Openings, TheShippedFileHoldsTwentyThreeStoneOpenings) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/openings.txt");
    std::vector<brain::Opening> openings;
    std::string error;
    ASSERT_TRUE(brain::readOpenings(in, openings, error)) << error;
    ASSERT_EQ(openings.size(), 20u);
    for (const brain::Opening& opening : openings) {
        EXPECT_EQ(opening.cells.size(), 3u);
        for (int cell : opening.cells) {  // near the centre
            EXPECT_LE(std::abs(cell / BOARD_SIZE - 7), 3);
            EXPECT_LE(std::abs(cell % BOARD_SIZE - 7), 3);
        }
    }
}

// The wide file is every opening of that kind, each once: the centre, a touching stone, a third two away.
TEST(Openings, TheWideFileHoldsEachOpeningOfTheKindOnce) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/openings-wide.txt");
    std::vector<brain::Opening> openings;
    std::string error;
    ASSERT_TRUE(brain::readOpenings(in, openings, error)) << error;
    std::set<std::vector<int>> distinct;
    for (const brain::Opening& opening : openings) {
        ASSERT_EQ(opening.cells.size(), 3u);
        auto distance = [](int cell) {
            return std::max(std::abs(cell / BOARD_SIZE - 7), std::abs(cell % BOARD_SIZE - 7));
        };
        EXPECT_EQ(distance(opening.cells[0]), 0);
        EXPECT_EQ(distance(opening.cells[1]), 1);
        EXPECT_EQ(distance(opening.cells[2]), 2);
        distinct.insert(opening.cells);
    }
    EXPECT_EQ(distinct.size(), openings.size());
    EXPECT_EQ(openings.size(), 8u * 16u);  // every touching cell with every cell two away
}

TEST(Openings, RejectsBadCellsRepeatsAndFinishedGames) {
    for (const char* text : {"7,7 7,7", "7,7 15,0", "7,7 x", "0,0 0,5 1,0 1,5 2,0 2,5 3,0 3,5 4,0"}) {
        std::istringstream in(text);
        std::vector<brain::Opening> openings;
        std::string error;
        EXPECT_FALSE(brain::readOpenings(in, openings, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// The arena reads the games it (and the match's programs) record as openings: the moves of each.
TEST(Openings, GameRecordsAreOpeningsToo) {
    std::istringstream in("(;GM[4]FF[4]SZ[15]PB[a]PW[b];B[hh];W[ih];B[hi])\n"
                          "8,7 7,7\n"
                          "(;GM[4])\n");
    std::vector<brain::Opening> openings;
    std::string error;
    ASSERT_TRUE(brain::readOpenings(in, openings, error)) << error;
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0].cells, (std::vector<int>{7 * 15 + 7, 7 * 15 + 8, 8 * 15 + 7}));
    EXPECT_EQ(openings[1].cells, (std::vector<int>{7 * 15 + 8, 7 * 15 + 7}));

    // What the arena writes reads back as the same game.
    brain::GameResult game;
    game.moves = {112, 113, 127};
    std::istringstream written(brain::gameSgf(game, "x", "y") + "\n");
    openings.clear();
    ASSERT_TRUE(brain::readOpenings(written, openings, error)) << error;
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].cells, game.moves);

    for (const char* text : {"(;GM[4];B[hh];W[hh])", "(;GM[4];B[aa];W[ba];B[ab];W[bb];B[ac];W[bc];B[ad];W[bd];B[ae])"}) {
        std::istringstream bad(text);
        EXPECT_FALSE(brain::readOpenings(bad, openings, error)) << text;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

}  // namespace
