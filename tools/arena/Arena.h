#pragma once
// Games between two contestants, each a built-in mover or a brain process speaking the Gomocup
// protocol. A game starts from an opening (stones placed in turn, first player first), the side to
// move after it plays on, and the game ends on a five (or more), a full board, or a fault: a move
// off the board or on a stone, an answer that is no move, no answer in time (time per move plus a
// tolerance), a brain that has gone, or a breach of the protocol (a line too long, an answer nobody
// asked for). A fault loses the game for the side that made it.
#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/brain/Contestant.h"

namespace brain {

struct Opening {
    std::vector<Cell> cells;  // in the order they are played, the first player's stone first
};
// Lines of "x,y x,y x,y" (column first); '#' starts a comment. A line that starts "(;" is a game
// record (SGF, as gameSgf writes it) whose moves are the opening. False with the reason on bad lines.
bool readOpenings(std::istream& in, std::vector<Opening>& out, std::string& error);

enum class Ending { FIVE, FULL, ILLEGAL, GARBAGE, TIMEOUT, CRASH, PROTOCOL };
const char* endingName(Ending ending);

struct GameResult {
    std::vector<Cell> moves;  // every stone, opening included; a faulty last answer is not among them
    int openingSize = 0;
    int winner = 0;          // colour 1 or 2, 0 for a draw
    Ending ending = Ending::FULL;
    std::string detail;
    double longestMs[2] = {0, 0};  // by side (its index), over the contestants' own moves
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
