#pragma once
// Games between two contestants, each a built-in mover or a brain process speaking the Gomocup
// protocol. A game starts from an opening (stones placed in turn, first player first), the side to
// move after it plays on, and the game ends on a five (or more), a full board, or a fault: a move
// off the board or on a stone, an answer that is no move, no answer in time (time per move plus a
// tolerance), a brain that has gone, or a breach of the protocol (a line too long, an answer nobody
// asked for). A fault loses the game for the side that made it.
#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "game/Rules.h"

namespace brain {

struct Opening {
    std::vector<int> cells;  // in the order they are played, the first player's stone first
};
// Lines of "x,y x,y x,y" (column first); '#' starts a comment. A line that starts "(;" is a game
// record (SGF, as gameSgf writes it) whose moves are the opening. False with the reason on bad lines.
bool readOpenings(std::istream& in, std::vector<Opening>& out, std::string& error);

enum class Ending { FIVE, FULL, ILLEGAL, GARBAGE, TIMEOUT, CRASH, PROTOCOL };
const char* endingName(Ending ending);

struct Reply {
    enum Kind { MOVE, GARBAGE, TIMEOUT, CRASH, PROTOCOL } kind = MOVE;
    int cell = -1;        // MOVE: row * 15 + col as answered; may be off the board or taken
    double ms = 0;
    std::string detail;   // what came instead of a move
};

class Contestant {
public:
    virtual ~Contestant() = default;
    virtual const std::string& name() const = 0;
    // A new game with msPerMove a move; seed drives a contestant that plays by chance. False (with
    // the reason) when the contestant cannot play it.
    virtual bool newGame(int msPerMove, unsigned seed, std::string& error) = 0;
    // The move for colour (1 first player, 2 second) on cells (0, 1, 2 by colour); lastMove is the
    // opponent's, -1 when the game starts with this move.
    virtual Reply move(const int cells[BOARD_CELLS], int colour, int lastMove, int timeoutMs) = 0;
    virtual void endGame() {}
};

// "classic", "strong" or "random" are built in; anything else is a command that starts a brain.
std::unique_ptr<Contestant> makeContestant(const std::string& kindOrCommand, unsigned seed);

struct GameResult {
    std::vector<int> moves;  // every stone, opening included; a faulty last answer is not among them
    int openingSize = 0;
    int winner = 0;          // colour 1 or 2, 0 for a draw
    Ending ending = Ending::FULL;
    std::string detail;
    double longestMs[2] = {0, 0};  // by colour, over the contestants' own moves
    double totalMs[2] = {0, 0};
    int movesMade[2] = {0, 0};
    bool cancelled = false;  // stopped from outside before its end: no result
};

// What a game gives each colour: the time a move and a seed. A move may take toleranceMs over its
// time before it loses the game.
struct GameSetup {
    int msPerMove[2] = {1000, 1000};
    int toleranceMs = 1000;
    unsigned seeds[2] = {1, 2};
};

// first plays colour 1 (the opening's first stone), second colour 2. When stop turns true the game
// ends before the next move, cancelled.
GameResult playGame(Contestant& first, Contestant& second, const Opening& opening, const GameSetup& setup,
                    const std::atomic<bool>* stop = nullptr);

// One game as a line: the moves as x,y separated by blanks, then the result.
std::string gameLine(const GameResult& game, const std::string& firstName, const std::string& secondName);
// One game as SGF (x, y as letters, a = 0).
std::string gameSgf(const GameResult& game, const std::string& firstName, const std::string& secondName);

}  // namespace brain
