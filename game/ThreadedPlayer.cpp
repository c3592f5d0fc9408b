#include "game/ThreadedPlayer.h"

#include <algorithm>
#include <chrono>
#include <iterator>

ThreadedPlayer::ThreadedPlayer(std::unique_ptr<Player> inner) : Player(nullptr), inner_(std::move(inner)) {}

ThreadedPlayer::~ThreadedPlayer() {
    if (thread_.joinable()) thread_.join();
}

void ThreadedPlayer::think() {
    const auto start = std::chrono::steady_clock::now();
    answered_ = inner_->move(row_, col_, cells_, lastRow_, lastCol_);
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done_.store(true, std::memory_order_release);
}

bool ThreadedPlayer::move(int& row, int& col, int cells[], int lastRow, int lastCol) {
    if (!started_) {
        std::copy(cells, cells + BOARD_CELLS, std::begin(cells_));
        lastRow_ = lastRow;
        lastCol_ = lastCol;
        done_.store(false, std::memory_order_relaxed);
        started_ = true;
#ifdef __EMSCRIPTEN__
        think();
#else
        thread_ = std::thread([this] { think(); });
        return false;
#endif
    }
    if (!done_.load(std::memory_order_acquire)) return false;
    if (thread_.joinable()) thread_.join();
    started_ = false;
    if (!answered_) {
        fault_ = inner_->fault();
        return false;
    }
    row = row_;
    col = col_;
    return true;
}
