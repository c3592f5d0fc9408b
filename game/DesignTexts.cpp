// The match's panel texts: whose move it is, each player's last move, how the match ended.
#include "game/Design.h"

#include <string>

#include "game/DesignText.h"
#include "game/GameRecord.h"

using designtext::colourNames;
using designtext::setText;

// The result lines of a match that ended without a stone placed (an illegal move, a fault).
void Design::showEnding() {
    ResultTexts texts = resultTexts(match_->outcome());
    if (result1) result1->set(texts.first.c_str());
    if (result2) result2->set(texts.second.c_str());
    if (statusText) statusText->set(L"");
    notify();
}

// Whose turn it is; a person is told in their own words when the program's texts are on.
void Design::showWhoseMove() {
    const int player = match_->playerToMove();
    if (!additions.ownTexts || !persons[player - 1]) {
        setText(statusText, L"Player %d is now choosing....", player);
    } else if (persons[2 - player]) {
        setText(statusText, L"Player %d to move (%ls)", player, colourNames[player - 1]);
    } else {
        setText(statusText, L"Your move (%ls)", colourNames[player - 1]);
    }
}

// The player's last move with its time (and the field's name of the cell), or who sits there before
// the player's first move.
void Design::showMoveText(int player) {
    iText* label = player == 1 ? p1Label : p2Label;
    iText* move = player == 1 ? p1Move : p2Move;
    const std::vector<int>& moves = match_->moves();
    int index = static_cast<int>(moves.size()) - 1;
    if (index >= 0 && index % 2 != player - 1) --index;
    if (!additions.ownTexts) {
        // The design's texts, as they were when that move was made.
        if (index < 0) {
            if (label) label->set(L"");
            if (move) move->set(L"");
        } else {
            setText(label, L"Player %d's last move is", player);
            setText(move, L"row: %d, col: %d, time: %.2lf s", rowOf(moves[index]), colOf(moves[index]),
                    seconds[static_cast<std::size_t>(index)]);
        }
        return;
    }
    if (index < 0) {
        const Seat& seat = seats[player - 1];
        const wchar_t* who = seat.kind == Seat::person    ? (persons[2 - player] ? L"a person" : L"you")
                             : !seat.title.empty()        ? seat.title.c_str()
                             : seat.kind == Seat::classic ? L"classic"
                                                          : L"computer";
        setText(label, L"Player %d (%ls)", player, colourNames[player - 1]);
        setText(move, L"%ls", who);
        return;
    }
    const int row = rowOf(moves[index]), col = colOf(moves[index]);
    setText(label, L"Player %d's last move is", player);
    const std::string name = cellName(row, col);
    const std::wstring wide(name.begin(), name.end());
    const double took = static_cast<std::size_t>(index) < seconds.size() ? seconds[index] : -1.0;
    if (took < 0)
        setText(move, L"row: %d, col: %d (%ls)", row, col, wide.c_str());
    else
        setText(move, L"row: %d, col: %d (%ls), time: %.3lf s", row, col, wide.c_str(), took);
}


// Repeated every frame once the match is over; an illegal move keeps the texts written when it was made.
void Design::showResult() {
    Outcome outcome = match_->outcome();
    if (outcome.kind == Outcome::WON) {
        setText(result1, L"Player %d has won", outcome.winner);
    } else if (outcome.kind == Outcome::FULL) {
        if (result1) result1->set(L"Board is full.");
        if (result2) result2->set(L"Tied Game!");
    }
}
