#pragma once
// A game kept in a file the field's tools read: SGF with the five-in-a-row game number (GM[4]) on a
// 15 x 15 board. The moves are nodes B[xy] (first player) and W[xy] (second), column letter first,
// 'a' the left column and the top row:  (;GM[4]FF[4]SZ[15]PB[classic]PW[human];B[ih];W[hg])
// The window, velmora-match and velmora-arena all read and write games through this module.
//
// Reading takes the main line of any SGF game of this kind and checks it is a position of ours: only
// one board size, moves alternating from the first player, each on an empty cell, none after a five.
#include <string>
#include <vector>

#include "game/Cells.h"

struct GameRecord {
    std::vector<Cell> moves;  // in the order played, the first player's first
    std::string first, second;  // who played, as the file names them; may be empty
    std::string result;         // SGF's RE: "B+", "W+", "B+F" (won by a fault), "0" (draw), "" (going on)
};

// The record as one SGF game, ending in a line end.
std::string sgfText(const GameRecord& record);

class Match;
// The match's moves so far as a record, with its result once it is over.
GameRecord matchRecord(const Match& match, const std::string& first, const std::string& second);

// Reads one SGF game from text. False, with why in `error` ("move 3: d4 is taken", ...), when it is no
// game of ours or its position cannot arise.
bool readSgf(const std::string& text, GameRecord& record, std::string& error);

// The file read whole (at most a megabyte) and checked as readSgf does; `error` says what is wrong.
bool loadRecord(const std::string& path, GameRecord& record, std::string& error);

// Writes the record to a new file beside `path` and renames it over `path`, so the file on disk is
// always a whole game, the last or the one before. False, with the system's reason, when it cannot.
bool saveRecord(const std::string& path, const GameRecord& record, std::string& error);

// The field's name of a cell: column letter a..o, row number 15 at the top down to 1 ("h8" is the
// centre).
std::string cellName(int row, int col);
