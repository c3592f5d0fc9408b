// The program's options: what each line gives, and the lines refused with what is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "programs/velmora/CommandLine.h"

namespace {

std::optional<CommandLine> parse(std::vector<const char*> args, std::string& problem) {
    args.insert(args.begin(), "velmora");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), problem);
}

struct Accepted {
    const char* name;
    std::vector<const char*> args;
    std::optional<std::int64_t> seed;
    int moveInterval;
    std::string screenshot;
};

void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

class AcceptedLines : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLines, GiveTheirOptions) {
    const Accepted& c = GetParam();
    std::string problem;
    std::optional<CommandLine> line = parse(c.args, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_EQ(line->seed, c.seed);
    EXPECT_EQ(line->moveInterval, c.moveInterval);
    EXPECT_EQ(line->screenshot, c.screenshot);
    EXPECT_FALSE(line->help);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, AcceptedLines,
    ::testing::Values(Accepted{"Nothing", {}, std::nullopt, 500, ""},
                      Accepted{"Seed", {"--seed", "5"}, 5, 500, ""},
                      Accepted{"LargeNegativeSeed", {"--seed", "-1765800000123"}, -1765800000123, 500, ""},
                      Accepted{"OneMovePerFrame", {"--move-interval", "0"}, std::nullopt, 0, ""},
                      Accepted{"SlowPaceAndSeed", {"--move-interval", "2000", "--seed", "7"}, 7, 2000, ""},
                      // Nobody watches the offscreen run, so it does not wait between moves ...
                      Accepted{"Screenshot", {"--screenshot", "out.png"}, std::nullopt, 0, "out.png"},
                      // ... unless told to, in either order.
                      Accepted{"PacedScreenshot", {"--move-interval", "30", "--screenshot", "a b.png"}, std::nullopt, 30,
                               "a b.png"},
                      Accepted{"ScreenshotThenPace", {"--screenshot", "x.png", "--move-interval", "30"}, std::nullopt,
                               30, "x.png"}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::vector<const char*> args;
    const char* problem;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedLines : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLines, SayWhatIsWrong) {
    const Refused& c = GetParam();
    std::string problem;
    EXPECT_FALSE(parse(c.args, problem));
    EXPECT_EQ(problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedLines,
    ::testing::Values(Refused{"UnknownOption", {"--board"}, "unknown option --board"},
                      Refused{"StrayWord", {"--seed", "3", "extra"}, "unknown option extra"},
                      Refused{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
                      Refused{"SeedNotANumber", {"--seed", "5x"}, "--seed takes a whole number, not 5x"},
                      Refused{"NegativeInterval", {"--move-interval", "-1"},
                              "--move-interval takes milliseconds from 0 to 86400000, not -1"},
                      Refused{"HugeInterval", {"--move-interval", "99999999999"},
                              "--move-interval takes milliseconds from 0 to 86400000, not 99999999999"},
                      Refused{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs a file name"},
                      Refused{"UnknownPlayer", {"--player2", "random"},
                              "--player2 takes classic, strong, strong:MS, human or brain:COMMAND, not random"},
                      Refused{"StrongWithoutTime", {"--player1", "strong:"},
                              "--player1 takes classic, strong, strong:MS, human or brain:COMMAND, not strong:"},
                      Refused{"BrainWithoutCommand", {"--player1", "brain:"},
                              "--player1 takes classic, strong, strong:MS, human or brain:COMMAND, not brain:"},
                      Refused{"LevelZero", {"--level", "0"}, "--level takes milliseconds a move from 1 to 3600000, not 0"},
                      Refused{"LevelNotANumber", {"--level", "fast"},
                              "--level takes milliseconds a move from 1 to 3600000, not fast"},
                      Refused{"SaveWithoutName", {"--save", ""}, "--save needs a file name"},
                      Refused{"LoadWithoutValue", {"--load"}, "--load needs a value"},
                      Refused{"PlayerWithoutKind", {"--player1"}, "--player1 needs a value"},
                      // Nobody could click in the offscreen run.
                      Refused{"HumanOffscreen", {"--player1", "human", "--screenshot", "a.png"},
                              "--screenshot has no window for a human player"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(CommandLine, PlayersAreClassicUnlessNamed) {
    std::string problem;
    std::optional<CommandLine> line = parse({}, problem);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->players[0], "classic");
    EXPECT_EQ(line->players[1], "classic");
    line = parse({"--player2", "human", "--player1", "strong", "--screenshot", "x.png"}, problem);
    EXPECT_FALSE(line);
    line = parse({"--player2", "human", "--player1", "strong"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_EQ(line->players[0], "strong");
    EXPECT_EQ(line->players[1], "human");
    EXPECT_EQ(line->moveInterval, 500);
}

TEST(CommandLine, LevelsBrainsAndRecordsAreTakenAsGiven) {
    std::string problem;
    std::optional<CommandLine> line = parse({"--player1", "strong:3", "--player2", "brain:pbrain-velmora --level strong",
                                             "--level", "250", "--save", "game.sgf", "--load", "old.sgf"},
                                            problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_EQ(line->players[0], "strong:3");
    EXPECT_EQ(line->players[1], "brain:pbrain-velmora --level strong");
    EXPECT_EQ(line->level, 250);
    EXPECT_EQ(line->save, "game.sgf");
    EXPECT_EQ(line->load, "old.sgf");
    line = parse({}, problem);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->level, 0);
    EXPECT_TRUE(line->save.empty() && line->load.empty());
}

TEST(CommandLine, HelpIsAskedForAmongOtherOptions) {
    std::string problem;
    std::optional<CommandLine> line = parse({"--seed", "1", "--help"}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
}

// The dialog is shown unless told not to; an offscreen run never shows it.
TEST(CommandLine, NoDialogIsAskedForOrImpliedByAScreenshot) {
    struct Case {
        std::vector<const char*> args;
        bool noDialog;
    };
    const Case cases[] = {{{}, false},
                          {{"--no-dialog"}, true},
                          {{"--seed", "5", "--no-dialog", "--move-interval", "0"}, true},
                          {{"--screenshot", "x.png"}, true}};
    for (const Case& c : cases) {
        std::string problem;
        std::optional<CommandLine> line = parse(c.args, problem);
        ASSERT_TRUE(line) << problem;
        EXPECT_EQ(line->noDialog, c.noDialog) << c.args.size() << " arguments";
    }
    std::string problem;
    EXPECT_FALSE(parse({"--no-dialog", "yes"}, problem));
    EXPECT_EQ(problem, "unknown option yes");
    EXPECT_NE(std::string(COMMAND_LINE_USAGE).find("--no-dialog"), std::string::npos);
}

}  // namespace
