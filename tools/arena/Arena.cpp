#include "tools/arena/Arena.h"

#include "game/GameRecord.h"

#include <algorithm>
#include <istream>
#include <sstream>

#include "game/Rules.h"
#include "game/brain/Session.h"

namespace brain {
namespace {

// On a colour board.
bool winsAt(const int cells[BOARD_CELLS], Cell cell) { return fiveThrough(cells, rowOf(cell), colOf(cell)).length > 0; }

}  // namespace

bool readOpenings(std::istream& in, std::vector<Opening>& out, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("(;", 0) == 0) {
            // A game as the arena (or velmora, or velmora-match) records it: its moves are the opening.
            GameRecord record;
            std::string why;
            if (!readSgf(line, record, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
            int stones[BOARD_CELLS] = {};
            for (std::size_t i = 0; i < record.moves.size(); ++i)
                stones[record.moves[i]] = colourStone(sideAfter(static_cast<int>(i)));
            if (!record.moves.empty() && winsAt(stones, record.moves.back())) {
                error = "line " + std::to_string(number) + ": the opening is already won";
                return false;
            }
            if (!record.moves.empty()) out.push_back(Opening{record.moves});
            continue;
        }
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Opening opening;
        std::string word;
        int stones[BOARD_CELLS] = {};
        while (words >> word) {
            std::vector<int> n;
            if (!parseNumbers(word, n) || n.size() != 2 || !onBoard(n[1], n[0]) || stones[cellOf(n[1], n[0])]) {
                error = "line " + std::to_string(number) + ": bad or repeated cell '" + word + "'";
                return false;
            }
            const Cell cell = cellOf(n[1], n[0]);
            stones[cell] = colourStone(sideAfter(static_cast<int>(opening.cells.size())));
            opening.cells.push_back(cell);
            if (winsAt(stones, cell)) {
                error = "line " + std::to_string(number) + ": the opening is already won";
                return false;
            }
        }
        if (!opening.cells.empty()) out.push_back(opening);
    }
    return true;
}

const char* endingName(Ending ending) {
    switch (ending) {
    case Ending::FIVE: return "five";
    case Ending::FULL: return "full board";
    case Ending::ILLEGAL: return "illegal move";
    case Ending::GARBAGE: return "no move in the answer";
    case Ending::PROTOCOL: return "protocol fault";
    case Ending::TIMEOUT: return "time";
    case Ending::CRASH: return "crash";
    }
    return "";
}

GameResult playGame(Contestant& first, Contestant& second, const Opening& opening, const GameSetup& setup,
                    const std::atomic<bool>* stop) {
    GameResult game;
    int cells[BOARD_CELLS] = {};  // a colour board
    for (Cell cell : opening.cells) {
        cells[cell] = colourStone(sideAfter(static_cast<int>(game.moves.size())));
        game.moves.push_back(cell);
    }
    game.openingSize = static_cast<int>(opening.cells.size());
    Contestant* sides[2] = {&first, &second};
    auto fault = [&](Side side, Ending ending, const std::string& detail) {
        game.winner = colourStone(~side);
        game.ending = ending;
        game.detail = detail;
    };
    std::string error;
    bool ready[2];
    for (int s = 0; s < 2; ++s) {
        ready[s] = sides[s]->newGame(setup.msPerMove[s], setup.seeds[s], error);
        if (!ready[s]) {
            fault(static_cast<Side>(s), Ending::CRASH, error);
            for (int t = 0; t < s; ++t) sides[t]->endGame();
            return game;
        }
    }
    Side side = sideAfter(static_cast<int>(game.moves.size()));
    Cell lastMove = game.moves.empty() ? NO_CELL : game.moves.back();
    while (true) {
        if (static_cast<int>(game.moves.size()) == BOARD_CELLS) {
            game.ending = Ending::FULL;
            break;
        }
        if (stop && *stop) {
            game.cancelled = true;
            break;
        }
        const int s = indexOf(side);
        const Reply reply = sides[s]->move(cells, side, lastMove, setup.msPerMove[s] + setup.toleranceMs);
        game.longestMs[s] = std::max(game.longestMs[s], reply.ms);
        game.totalMs[s] += reply.ms;
        ++game.movesMade[s];
        if (reply.kind == Reply::TIMEOUT) { fault(side, Ending::TIMEOUT, reply.detail); break; }
        if (reply.kind == Reply::CRASH) { fault(side, Ending::CRASH, reply.detail); break; }
        if (reply.kind == Reply::GARBAGE) { fault(side, Ending::GARBAGE, reply.detail); break; }
        if (reply.kind == Reply::PROTOCOL) { fault(side, Ending::PROTOCOL, reply.detail); break; }
        if (reply.cell < 0 || cells[reply.cell] != 0) {
            fault(side, Ending::ILLEGAL, reply.cell < 0 ? "off the board " + reply.detail : "on a stone at " + cellText(reply.cell));
            break;
        }
        cells[reply.cell] = colourStone(side);
        game.moves.push_back(reply.cell);
        lastMove = reply.cell;
        if (winsAt(cells, reply.cell)) {
            game.winner = colourStone(side);
            game.ending = Ending::FIVE;
            break;
        }
        side = ~side;
    }
    first.endGame();
    second.endGame();
    return game;
}

std::string gameLine(const GameResult& game, const std::string& firstName, const std::string& secondName) {
    std::string line;
    for (int cell : game.moves) line += cellText(cell) + " ";
    line += "; first " + firstName + ", second " + secondName + ": ";
    if (game.winner == 0) line += "draw";
    else line += (game.winner == 1 ? firstName : secondName) + " wins";
    line += std::string(" (") + endingName(game.ending) + (game.detail.empty() ? "" : ": " + game.detail) + ")";
    return line;
}

// Written by the module the match's programs read and write records with.
std::string gameSgf(const GameResult& game, const std::string& firstName, const std::string& secondName) {
    const std::string result = game.winner == 0 ? std::string("0")
                                                : std::string(game.winner == 1 ? "B+" : "W+") + (game.ending == Ending::FIVE ? "" : "F");
    std::string sgf = sgfText(GameRecord{game.moves, firstName, secondName, result});
    sgf.pop_back();  // the line end: the caller writes one game a line
    return sgf;
}

}  // namespace brain
