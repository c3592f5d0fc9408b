// The time a brain gives itself for a move, from what INFO told it, and how it quotes bad input.
#include <gtest/gtest.h>

#include <vector>

#include "game/brain/Session.h"

namespace {

class Fixed final : public brain::Mover {
public:
    int choose(const int cells[BOARD_CELLS], int, int) override {
        for (int cell = 0; cell < BOARD_CELLS; ++cell)
            if (cells[cell] == 0) return cell;
        return -1;
    }
};

int budgetAfter(const std::vector<std::string>& lines) {
    brain::Session session(std::make_unique<Fixed>());
    std::vector<std::string> out;
    for (const std::string& line : lines) session.handle(line, out);
    return session.budgetMs();
}

TEST(Session, BudgetStaysUnderTheTurnAndTheMatchClock) {
    const struct {
        std::vector<std::string> info;
        int atLeast, atMost;
    } cases[] = {
        {{"INFO timeout_turn 1000"}, 800, 900},
        {{"INFO timeout_turn 5000", "INFO timeout_match 60000", "INFO time_left 60000"}, 1000, 1500},  // 60 s / 40 moves
        {{"INFO timeout_turn 5000", "INFO timeout_match 60000", "INFO time_left 2000"}, 10, 200},     // 2 s / 10 moves
        {{"INFO timeout_turn 0"}, 10, 10},  // as fast as it can: still a move
        {{"INFO timeout_turn 30"}, 10, 30},
        {{"INFO timeout_turn 100"}, 70, 95},  // the margin shrinks with the turn: most of it is thinking
        {{"INFO timeout_turn 300"}, 220, 290},
    };
    for (const auto& c : cases) {
        const int budget = budgetAfter(c.info);
        EXPECT_GE(budget, c.atLeast) << c.info.back();
        EXPECT_LE(budget, c.atMost) << c.info.back();
    }
}

// A manager that is still writing a huge line must not get it back whole: it may not be reading yet.
TEST(Session, QuotesOnlyAShortPrefixOfBadInput) {
    const std::string flood(10 << 20, '7');
    for (const std::string& line : {flood, "TURN " + flood, "TAKEBACK 1," + flood, "INFO timeout_turn " + flood,
                                    "START " + flood}) {
        brain::Session session(std::make_unique<Fixed>());
        std::vector<std::string> out;
        session.handle(line, out);
        session.handle("ABOUT", out);  // an INFO error may wait for the next answer
        ASSERT_FALSE(out.empty());
        for (const std::string& answer : out) EXPECT_LE(answer.size(), 200u) << answer.substr(0, 40);
    }
    brain::Session session(std::make_unique<Fixed>());
    std::vector<std::string> out;
    session.handle("BOARD", out);
    session.handle(flood, out);
    session.handle("DONE", out);
    ASSERT_EQ(out.size(), 2u);  // the error, then the move
    EXPECT_LE(out[0].size(), 200u);
}

}  // namespace
