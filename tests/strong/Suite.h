#pragma once
// Positions with known answers for the strong engine: the tests assert it finds them under a node
// limit, the bench reports how long each takes at 1 s. Found in self-play and the games,
// checked with our own solver (every move near the stones played, the reply searched to 400k nodes
// and, after a four, the one block followed) and looked over by hand.
//
// Moves are written as the brain protocol writes them, "x,y" from 0: x the column, y the row, the
// first move black's (colour 1). The side to move follows from the count.
#include <sstream>
#include <string>
#include <vector>

#include "game/strong/Position.h"

namespace suite {

enum class Kind {
    FOURS,    // the side to move wins by continuous fours
    THREATS,  // it wins with threes and fours; its first move is a three or a four
    DEFENCE,  // the opponent threatens to win; the listed moves hold longest
};

struct Case {
    const char* name;
    Kind kind;
    const char* moves;
    const char* answers;  // every move that wins (or holds), in the same x,y form
    int plies;            // the win's length in plies from here, as our search measures it (0: a defence)
    long nodes;           // a node limit the engine solves it within today, with a margin
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

inline int cellOf(const std::string& xy, int size = 15) {
    const int x = std::stoi(xy), y = std::stoi(xy.substr(xy.find(',') + 1));
    return y * size + x;
}

inline std::vector<int> cellsOf(const char* text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (std::string xy; in >> xy;) out.push_back(cellOf(xy));
    return out;
}

inline strong::Position positionOf(const char* moves) {
    strong::Position p;
    for (int cell : cellsOf(moves)) p.play(cell);
    return p;
}

// clang-format off
inline const std::vector<Case> CASES = {
    // Black's fours on the diagonal and column 9 and row 3 end in an open four (9,7 9,3 8,2 10,4 7,1);
    // threes and fours win from more cells, sooner.
    {"fours-five", Kind::FOURS, "7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8 6,5 5,6 7,5 5,5 8,4 4,6 3,6 6,9 6,10 8,7 9,5 10,5 9,6 6,4",
     "8,2 7,3 8,3 11,3 10,4 3,7 9,7 9,8", 9, 20000},
    {"fours-four", Kind::FOURS, "7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8 6,5 5,6 7,5 5,5 8,4 4,6 3,6 6,9 6,10 8,7 9,5 10,5 9,6 6,4 9,7 9,8",
     "8,2 7,3 8,3 9,3 11,3 9,4 10,4 3,7 10,8 11,9", 7, 20000},
    {"threats-17", Kind::THREATS, "7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8 6,5 5,6 7,5 5,5", "8,4 9,5 8,7", 17, 400000},
    {"threats-15", Kind::THREATS, "7,7 7,6 7,9 6,5 8,7 6,7 6,8 9,4 8,5 8,6 8,10 5,7 9,7", "6,4 5,6 6,6", 15, 100000},
    {"threats-11", Kind::THREATS, "7,7 7,6 7,9 6,5 8,7 6,7 6,8 9,4 8,5 8,6 8,10 5,7 9,7 6,6 5,6", "6,4 8,4", 11, 20000},
    {"threats-17b", Kind::THREATS, "7,7 7,6 5,9 8,7 6,5 8,6 6,6 8,8 8,5 9,6 7,5 9,5", "6,4 5,5 6,7", 17, 400000},
    // The first game: a quiet-looking four-and-three sequence, 8,7 the one winning move.
    {"issue-19", Kind::THREATS, "7,7 7,6 6,5 6,6 5,6 4,7 8,6 9,5 9,7 7,5 5,7 5,8", "8,7", 19, 1000000},
    // Black's open three in row 5: of the cells that stop it the listed one is the block the main
    // search must find (the others lose within its reach). White is still lost after it: black wins by
    // threes and fours in 21 plies (after 9,5: 9,7 first), as the threat search shows.
    {"open-three-right", Kind::DEFENCE, "7,7 7,6 9,9 6,7 8,5 6,6 8,6 6,8 6,5 5,6 7,5", "9,5", 0, 40000},
    {"open-three-left", Kind::DEFENCE, "7,7 7,6 5,9 8,7 6,5 8,6 6,6 8,8 8,5 9,6 7,5", "5,5", 0, 40000},
};

// What the engine does not solve yet, kept here so that it shows: the second game, where
// the winning move 8,6 makes only two twos (a quiet move) and the win takes 27 plies, beyond the
// main search's depth and out of reach of a threat search started from the root.
inline const std::vector<Case> KNOWN_FAILING = {
    {"issue-27", Kind::THREATS, "7,7 7,6 7,5 6,5 6,6 4,7", "8,6", 27, 3000000},
};
// clang-format on

}  // namespace suite
