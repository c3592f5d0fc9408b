#include "game/Match.h"

#include <cwchar>
#include <iterator>

#include "game/P1.h"
#include "game/P2.h"

Match::Match(iContext* context, SeedSource seed)
    : Match(std::make_unique<P1>(context, seed), std::make_unique<P2>(context, seed)) {}

Match::Match(std::unique_ptr<Player> first, std::unique_ptr<Player> second)
    : players_{std::move(first), std::move(second)} {}

Match::~Match() = default;

Turn Match::play() {
    Turn turn;
    if (over()) return turn;
    turn.asked = true;
    turn.player = numberOf(toMove_);
    int scratch[BOARD_CELLS];
    board_.copyCells(scratch);
    int row = -1, col = -1;
    Player& mover = *players_[indexOf(toMove_)];
    if (!mover.move(row, col, scratch, lastRow_, lastCol_)) {
        fault_ = mover.fault();
        return turn;  // asked again next time, unless the player has lost by a fault
    }
    turn.answered = true;
    turn.row = lastRow_ = row;
    turn.col = lastCol_ = col;
    if (board_.place(row, col)) {
        turn.placed = true;
        moves_.push_back(cellOf(row, col));
        toMove_ = ~toMove_;
        board_.switchPlayer();
    } else {
        illegal_ = true;
    }
    return turn;
}

bool Match::startFrom(const std::vector<int>& cells) {
    if (!moves_.empty() || over()) return false;
    Board trial;
    for (int cell : cells) {
        if (trial.winner() != 0 || cell < 0 || cell >= BOARD_CELLS) return false;
        if (!trial.place(rowOf(cell), colOf(cell))) return false;
        trial.switchPlayer();
    }
    replay(cells);
    return true;
}

bool Match::takeBack(int count) {
    if (count < 0 || count > static_cast<int>(moves_.size())) return false;
    std::vector<int> kept(moves_.begin(), moves_.end() - count);
    replay(kept);
    return true;
}

// The board as these moves leave it, the side after them to move.
void Match::replay(const std::vector<int>& cells) {
    board_.reset();
    for (int cell : cells) {
        board_.place(rowOf(cell), colOf(cell));
        board_.switchPlayer();
    }
    moves_ = cells;
    toMove_ = sideAfter(static_cast<int>(cells.size()));
    illegal_ = false;
    fault_.clear();
    lastRow_ = cells.empty() ? -1 : rowOf(cells.back());
    lastCol_ = cells.empty() ? -1 : colOf(cells.back());
}

Outcome Match::outcome() const {
    Outcome out;
    if (board_.winner() != 0) {
        out.kind = Outcome::WON;
        out.winner = numberOf(sideOfSigned(board_.winner()));
    } else if (board_.isFull()) {
        out.kind = Outcome::FULL;
    } else if (illegal_) {
        out.kind = Outcome::ILLEGAL;
        out.player = numberOf(toMove_);
        out.winner = numberOf(~toMove_);
        out.row = lastRow_;
        out.col = lastCol_;
    } else if (!fault_.empty()) {
        out.kind = Outcome::FAULT;
        out.player = numberOf(toMove_);
        out.winner = numberOf(~toMove_);
        out.why = fault_;
    }
    return out;
}

namespace {
template <typename... Args>
std::wstring format(const wchar_t* pattern, Args... args) {
    wchar_t text[128];
    std::swprintf(text, std::size(text), pattern, args...);
    return text;
}
}  // namespace

ResultTexts resultTexts(const Outcome& outcome) {
    switch (outcome.kind) {
    case Outcome::WON: return {format(RESULT_WON, outcome.winner), {}};
    case Outcome::FULL: return {RESULT_FULL, RESULT_TIED};
    case Outcome::ILLEGAL:
        return {format(RESULT_ILLEGAL, outcome.player, outcome.row, outcome.col),
                format(RESULT_FORFEIT, outcome.winner)};
    case Outcome::FAULT:
        return {format(RESULT_FAULT, outcome.player, outcome.why.c_str()), format(RESULT_FORFEIT, outcome.winner)};
    case Outcome::PLAYING: break;
    }
    return {};
}
