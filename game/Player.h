#pragma once
// A computer player of the match. The match asks the player whose turn it is for a move and checks
// the answer itself: a player never checks legality.
#include <cstdint>
#include <functional>
#include <string>

class iContext;

// Where a player's opening takes its generator seed from: calendar time in seconds in the application,
// a fixed number in tests and tools.
using SeedSource = std::function<std::int64_t()>;
std::int64_t calendarSeconds();

class Player {
public:
    explicit Player(iContext* context) : context_(context) {}
    virtual ~Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // (row, col) receives the chosen cell. cells is a copy of the match board (first player +1, second
    // -1) that the player may change; (lastRow, lastCol) is the opponent's last move, (-1, -1) before
    // the first move of the match. True when a move was produced.
    virtual bool move(int& row, int& col, int cells[], int lastRow, int lastCol) = 0;
    // Why the player can no longer move, after a move() without an answer (a brain that hung, crashed
    // or answered no move): the match ends and the player loses. Empty while it may still answer.
    virtual std::wstring fault() const { return {}; }

protected:
    iContext* context_;  // the engine's shared context; unused by the computer players
};
