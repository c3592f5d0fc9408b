// The match as people watch it, under an X server of the test's own and past the configuration
// dialog: at the default pace, screenshots a second apart show the stones growing a move or two at a
// time, and `--seed 5` ends with the stones of `velmora-match --seed 5`; `--move-interval 0` plays the
// whole match within seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchPicture.h"
#include "ProgramUnderX.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

// The window's picture; nothing when it cannot be taken or is not the window's whole client area.
std::optional<Picture> shoot(const ProgramUnderX& app, const std::string& window) {
    std::optional<Picture> shot = app.picture(window);
    if (shot && (shot->width != 800 || shot->height != 600)) return {};
    return shot;
}

using MatchPacingTest = ProgramTest;

TEST_F(MatchPacingTest, DefaultPaceGrowsTheBoardAMoveOrTwoASecondAndEndsWithTheToolsStones) {
    const Stones expected = toolStones(5);
    ASSERT_GE(count(expected), 9) << "velmora-match --seed 5 --board gave no board";
    ASSERT_NO_FATAL_FAILURE(start({"--seed", "5"}));

    // A picture is taken somewhere between the start and the end of its shot.
    struct Seen {
        Clock::time_point start, end;
        int stones;
    };
    std::vector<Seen> seen;
    Stones last{};
    for (auto end = Clock::now() + 60s; Clock::now() < end && last != expected;) {
        auto start = Clock::now();
        std::optional<Picture> shot = shoot(*app, window);
        ASSERT_TRUE(app->process.running()) << "the program ended by itself";
        if (shot) {
            last = stonesIn(*shot);
            seen.push_back({start, Clock::now(), count(last)});
        }
        std::this_thread::sleep_until(start + 1s);
    }
    EXPECT_EQ(drawn(last), drawn(expected));

    // Half a second a move: a second between two pictures brings two moves, or three when the
    // pictures themselves took a little longer; never fewer stones than before.
    std::vector<int> growth;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        int grown = seen[i].stones - seen[i - 1].stones;
        double seconds = std::chrono::duration<double>(seen[i].end - seen[i - 1].start).count();
        EXPECT_GE(grown, 0);
        EXPECT_LE(grown, static_cast<int>(seconds / 0.5) + 1) << seconds << " s between pictures " << i - 1 << " and " << i;
        if (seen[i].stones < count(expected)) growth.push_back(grown);
    }
    ASSERT_GE(growth.size(), 3u) << "the match was not seen in progress";
    std::nth_element(growth.begin(), growth.begin() + growth.size() / 2, growth.end());
    EXPECT_LE(growth[growth.size() / 2], 2);
    EXPECT_GE(growth[growth.size() / 2], 1);

    escapeEndsItCleanly();
}

TEST_F(MatchPacingTest, NoIntervalPlaysTheWholeMatchWithinSeconds) {
    const Stones expected = toolStones(5);
    ASSERT_NO_FATAL_FAILURE(start({"--seed", "5", "--move-interval", "0"}));

    auto shown = Clock::now();
    Stones last{};
    while (Clock::now() < shown + 10s && last != expected) {
        if (std::optional<Picture> shot = shoot(*app, window)) last = stonesIn(*shot);
        ASSERT_TRUE(app->process.running()) << "the program ended by itself";
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(drawn(last), drawn(expected)) << "not over 10 s after the window appeared";
}

}  // namespace
