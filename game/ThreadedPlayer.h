#pragma once
// A computer player that thinks on a thread of its own, so the window goes on drawing meanwhile: the
// first move() hands a copy of the cells to the thread and answers nothing; later calls answer nothing
// until the thread has its move, then give it. Where there are no threads (the browser) it thinks on
// the caller's.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "game/Player.h"
#include "game/Rules.h"

class ThreadedPlayer final : public Player {
public:
    explicit ThreadedPlayer(std::unique_ptr<Player> inner);
    // Waits for a move in progress (see ready()): the inner player goes with this one.
    ~ThreadedPlayer() override;

    bool move(int& row, int& col, int cells[], int lastRow, int lastCol) override;
    std::wstring fault() const override { return fault_; }

    // Whether a move is being thought about now, and whether the thought is done (the next move()
    // answers it, and the player can go without waiting).
    bool thinking() const { return started_; }
    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Seconds the last answer took on the thread, from the cells handed over to the move found.
    double thinkingSeconds() const { return seconds_; }
    const Player& inner() const { return *inner_; }

private:
    void think();

    std::unique_ptr<Player> inner_;
    std::thread thread_;
    bool started_ = false;
    std::atomic<bool> done_{false};
    // Written by the thread before done_, read by the caller after it.
    int cells_[BOARD_CELLS] = {};
    int lastRow_ = -1, lastCol_ = -1, row_ = -1, col_ = -1;
    bool answered_ = false;
    double seconds_ = 0;
    std::wstring fault_;
};
