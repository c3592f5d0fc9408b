#pragma once
// The turn flow of one match, without any scene: asks the player whose turn it is, places the answer
// on the Board and ends the match on a five, a full board or an illegal move. The on-screen design and
// the terminal tool both run their match through this class, so a seed gives the same match in both.
//
// Texts: the outcome is offered as numbers (Outcome) plus the result texts' wide format strings, which
// take exactly the numbers named beside them; resultTexts() formats both lines for callers without a
// formatter of their own.
#include <memory>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Player.h"

class iContext;

// Result texts, printf-style.
inline constexpr const wchar_t* RESULT_WON = L"Player %d has won";  // winner
inline constexpr const wchar_t* RESULT_FULL = L"Board is full.";
inline constexpr const wchar_t* RESULT_TIED = L"Tied Game!";
inline constexpr const wchar_t* RESULT_ILLEGAL = L"Player %d made an illegal move to row %d col %d";  // player, row, col
inline constexpr const wchar_t* RESULT_FORFEIT = L"Player %d has won the game";  // the other player
inline constexpr const wchar_t* RESULT_FAULT = L"Player %d: %ls";  // player, why it lost (a brain's fault)

struct Outcome {
    // FAULT: a player could not move at all (a brain that hung, crashed or answered no move).
    enum Kind { PLAYING, WON, FULL, ILLEGAL, FAULT };
    Kind kind = PLAYING;
    int winner = 0;  // WON, ILLEGAL, FAULT: number (1 or 2) of the player who won
    int player = 0;  // ILLEGAL, FAULT: number of the player who lost by it ...
    int row = 0;     // ... and the cell, as the player answered it (ILLEGAL)
    int col = 0;
    std::wstring why;  // FAULT: what the player did
};

// What happened in one call of play().
struct Turn {
    bool asked = false;     // a player was asked (the match was not over)
    bool answered = false;  // the player produced a move
    int player = 0;         // number of the player asked, 1 (first) or 2 (second)
    int row = -1, col = -1;
    bool placed = false;    // the move was legal and is on the board
};

class Match {
public:
    // The first player P1 and the second P2, both seeded from seed (calendar time when empty).
    explicit Match(iContext* context = nullptr, SeedSource seed = {});
    // Any two players, first and second.
    Match(std::unique_ptr<Player> first, std::unique_ptr<Player> second);
    ~Match();

    // One turn: asks the player to move for a cell and places it. Over matches ask nobody.
    Turn play();

    // Starts from a position instead of the empty board: the cells in the order they were played, the
    // first player's first; the side whose turn follows is to move. False, with nothing changed, when
    // the moves cannot be played (off the board, on a stone, after a five) or the match has begun.
    bool startFrom(const std::vector<int>& cells);
    // Takes back the last `count` moves (and the end of the match they made); false, with nothing
    // changed, when fewer were played. The players are not told: each sees the cells at its next move.
    bool takeBack(int count);

    bool over() const { return outcome().kind != Outcome::PLAYING; }
    Outcome outcome() const;
    // Number (1 or 2) of the player whose turn it is.
    int playerToMove() const { return numberOf(toMove_); }
    const Board& board() const { return board_; }
    // The cells played, in order.
    const std::vector<int>& moves() const { return moves_; }
    // The first (1) or second (2) player.
    Player* player(int number) const { return players_[indexOf(sideOfNumber(number))].get(); }

private:
    void replay(const std::vector<int>& cells);

    Board board_;
    std::vector<int> moves_;
    std::wstring fault_;  // why the player to move lost without a move
    std::unique_ptr<Player> players_[2];
    Side toMove_ = Side::FIRST;
    bool illegal_ = false;
    int lastRow_ = -1, lastCol_ = -1;
};

// The two result lines of an over match; the second is empty when the outcome has only one.
struct ResultTexts {
    std::wstring first, second;
};
ResultTexts resultTexts(const Outcome& outcome);
