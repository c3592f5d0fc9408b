#pragma once
// The player who moves second: -1 on the match board, opens on rows and columns 5..9: always (6, 7)
// unless the first player took that cell.
#include <utility>

#include "game/SearchingPlayer.h"

class P2 final : public SearchingPlayer {
public:
    static constexpr int OPENING_BASE = 5;
    explicit P2(iContext* context, SeedSource seed = calendarSeconds)
        : SearchingPlayer(context, std::move(seed), OPENING_BASE, false) {}
};
