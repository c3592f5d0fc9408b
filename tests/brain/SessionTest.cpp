// The time a brain gives itself for a move, from what INFO told it.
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
    };
    for (const auto& c : cases) {
        const int budget = budgetAfter(c.info);
        EXPECT_GE(budget, c.atLeast) << c.info.back();
        EXPECT_LE(budget, c.atMost) << c.info.back();
    }
}

}  // namespace
