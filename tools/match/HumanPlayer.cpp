#include "tools/match/HumanPlayer.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace brain {

HumanPlayer::HumanPlayer(std::istream& in, std::ostream& out, int number)
    : Player(nullptr), in_(in), out_(out), number_(number) {}

bool HumanPlayer::move(int& row, int& col, int cells[], int, int) {
    while (true) {
        out_ << "player " << number_ << ", your move (row col): " << std::flush;
        std::string line;
        if (!std::getline(in_, line)) {
            out_ << "\n";
            ended_ = true;
            return false;
        }
        std::istringstream words(line);
        int r, c;
        std::string rest;
        if (!(words >> r >> c) || (words >> rest)) {
            out_ << "type a row and a column, each 0 to 14, e.g. 7 7\n";
        } else if (!onBoard(r, c)) {
            out_ << "row " << r << " col " << c << " is off the board (0 to 14)\n";
        } else if (cells[cellOf(r, c)] != 0) {
            out_ << "row " << r << " col " << c << " is taken\n";
        } else {
            row = r;
            col = c;
            return true;
        }
    }
}

}  // namespace brain
