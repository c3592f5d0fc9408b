// The match program as its options describe it: who sits where, and the actions its dialog lists.
#include <gtest/gtest.h>

#include "game/P1.h"
#include "game/P2.h"
#include "game/ThreadedPlayer.h"
#include "game/strong/StrongPlayer.h"
#include "programs/velmora/MatchProgram.h"

namespace {

TEST(MatchProgram, TheOptionsSeatTheirPlayersAndTheDesignsPlayersAreTheDefault) {
    Seats both = matchSeats("classic", "classic");
    EXPECT_EQ(both[0].kind, Seat::classic);
    EXPECT_EQ(both[1].kind, Seat::classic);

    Seats mixed = matchSeats("strong", "human");
    ASSERT_EQ(mixed[0].kind, Seat::computer);
    ASSERT_TRUE(mixed[0].make);
    // The strong player thinks off the frame.
    std::unique_ptr<Player> first = mixed[0].make(nullptr);
    auto* threaded = dynamic_cast<ThreadedPlayer*>(first.get());
    ASSERT_NE(threaded, nullptr);
    EXPECT_NE(dynamic_cast<const strong::StrongPlayer*>(&threaded->inner()), nullptr);
    EXPECT_EQ(mixed[1].kind, Seat::person);

    Seats second = matchSeats("human", "strong");
    EXPECT_EQ(second[0].kind, Seat::person);
    ASSERT_EQ(second[1].kind, Seat::computer);
    EXPECT_NE(dynamic_cast<ThreadedPlayer*>(second[1].make(nullptr).get()), nullptr);
}

// Levels and brains: each computer seat says who sits there; a classic seat brings its player for
// positions.
TEST(MatchProgram, LevelsAndBrainsAreSeatedWithTheirTitles) {
    Seats seats = matchSeats("strong:3", "brain:some/folder/pbrain-velmora --level strong", 250);
    EXPECT_EQ(seats[0].kind, Seat::computer);
    EXPECT_EQ(seats[0].title, L"strong, 3 ms a move");
    EXPECT_EQ(seats[1].kind, Seat::computer);
    EXPECT_EQ(seats[1].title, L"brain pbrain-velmora, 250 ms a move");
    EXPECT_EQ(matchSeats("strong", "classic", 2000)[0].title, L"strong, 2 s a move");
    EXPECT_EQ(matchSeats("strong", "classic")[0].title, L"strong, 1 s a move");
    Seats classic = matchSeats("classic", "human");
    EXPECT_TRUE(classic[0].fromPosition);
    EXPECT_FALSE(classic[0].make);
}

// A record that cannot be read starts nothing, and says why.
TEST(MatchProgram, ARecordThatCannotBeReadGivesNoProgram) {
    CommandLine options;
    options.load = "no-such-record.sgf";
    std::string problem;
    EXPECT_FALSE(matchProgram(options, problem));
    EXPECT_EQ(problem, "no-such-record.sgf: No such file or directory");
}

TEST(MatchProgram, ItsActionsAreTheDefaultsAndTheCursorKeys) {
    CommandLine options;
    std::string problem;
    std::optional<Program> program = matchProgram(options, problem);
    ASSERT_TRUE(program) << problem;
    EXPECT_EQ(program->actions.size(), matchActions().size());
    ASSERT_TRUE(program->design);
}

}  // namespace
