#pragma once
// Static score of a position at the bottom of the search, for the player whose stones are side.
// Only the four lines through the last two moves count: A, the opponent's last stone, and B, the
// scoring player's own last stone. Longer lines score more; a line of three or more whose end is held
// by the other player scores for the blocker. The result is own score minus opponent score.
#include "game/Rules.h"

// Score weights, shared with any representation of the board that scores the same way.
namespace evaluation {
constexpr int START = 1000;
constexpr int LINE_OF_TWO = 2000;
constexpr int LINE_OF_THREE = 5000;
constexpr int LINE_OF_FOUR = 30000;
constexpr int OPPONENT_VERTICAL_FOUR = 10000;  // the opponent's vertical four through A counts less
constexpr int BLOCKED_END_LOSS = 4000;         // for the line's owner
constexpr int BLOCKED_END_GAIN = 50000;        // for the player holding the end
constexpr int BLOCKABLE_LENGTH = 3;            // shorter lines ignore their ends

// The bonus for a line of n stones; line 0 is the vertical one.
constexpr int lengthBonus(int n, int line, bool opponentsLine) {
    switch (n) {
    case 2: return LINE_OF_TWO;
    case 3: return LINE_OF_THREE;
    case 4: return opponentsLine && line == 0 ? OPPONENT_VERTICAL_FOUR : LINE_OF_FOUR;
    default: return 0;
    }
}
}  // namespace evaluation

// cells holds both moves already. A cell outside the board adds nothing for its lines.
int evaluate(const int cells[], int side, int aRow, int aCol, int bRow, int bCol);
