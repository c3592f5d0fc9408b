#include "game/brain/ContestantPlayer.h"

#include <algorithm>
#include <iterator>

#include "game/GameRecord.h"

namespace brain {

ContestantPlayer::ContestantPlayer(std::unique_ptr<Contestant> contestant, int ownValue, int msPerMove, int toleranceMs)
    : Player(nullptr), contestant_(std::move(contestant)), side_(sideOfSigned(ownValue)), msPerMove_(msPerMove),
      toleranceMs_(toleranceMs) {}

ContestantPlayer::~ContestantPlayer() {
    if (playing_) contestant_->endGame();
}

// The cells are the contestant's last board and at most one stone more, the opponent's.
bool ContestantPlayer::follows(const int view[BOARD_CELLS]) const {
    int added = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        if (view[cell] == known_[cell]) continue;
        if (known_[cell] != 0 || view[cell] == colourStone(side_)) return false;
        ++added;
    }
    return added <= 1;
}

bool ContestantPlayer::lose(const std::string& why) {
    fault_.assign(why.begin(), why.end());
    return false;
}

bool ContestantPlayer::move(int& row, int& col, int cells[], int lastRow, int lastCol) {
    if (!fault_.empty()) return false;
    int view[BOARD_CELLS];
    for (Cell cell = 0; cell < BOARD_CELLS; ++cell) view[cell] = colourOfSigned(cells[cell]);
    const Cell lastMove = onBoard(lastRow, lastCol) ? cellOf(lastRow, lastCol) : NO_CELL;
    if (!playing_ || !follows(view)) {
        if (playing_) contestant_->endGame();
        std::string error;
        playing_ = contestant_->newGame(msPerMove_, 1, error);
        if (!playing_) return lose("did not start (" + error + ")");
    }
    const Reply reply = contestant_->move(view, side_, lastMove, msPerMove_ + toleranceMs_);
    switch (reply.kind) {
    case Reply::TIMEOUT: return lose("no move in " + std::to_string(msPerMove_ + toleranceMs_) + " ms");
    case Reply::CRASH: return lose(reply.detail.empty() ? "the brain has gone" : reply.detail);
    case Reply::GARBAGE: return lose("answered '" + reply.detail.substr(0, 24) + "', no move");
    case Reply::PROTOCOL: return lose("broke the protocol: " + reply.detail.substr(0, 32));
    case Reply::MOVE: break;
    }
    if (reply.cell < 0 || reply.cell >= BOARD_CELLS) return lose("played off the board");
    if (view[reply.cell] != 0)
        return lose("played " + cellName(rowOf(reply.cell), colOf(reply.cell)) + ", a taken cell");
    std::copy(std::begin(view), std::end(view), std::begin(known_));
    known_[reply.cell] = colourStone(side_);
    row = rowOf(reply.cell);
    col = colOf(reply.cell);
    return true;
}

}  // namespace brain
