#pragma once
// The player who moves first: +1 on the match board, opens on rows and columns 6..10 (always (7, 8)).
#include <utility>

#include "game/SearchingPlayer.h"

class P1 final : public SearchingPlayer {
public:
    static constexpr int OPENING_BASE = 6;
    explicit P1(iContext* context, SeedSource seed = calendarSeconds)
        : SearchingPlayer(context, std::move(seed), OPENING_BASE, true) {}
};
