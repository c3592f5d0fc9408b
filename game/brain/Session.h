#pragma once
// One brain's side of the Gomocup protocol: a command line in, the answer lines out. The session
// keeps the board (own stones and the opponent's), the moves in the order they came for TAKEBACK,
// and the time settings from INFO, and asks its mover for a move when the protocol wants one.
// Bad input is answered with ERROR and a reason; it never ends the session. Boards from 15 x 15 to
// 20 x 20 when the mover plays them, freestyle or exactly five (INFO rule).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/brain/Mover.h"

namespace brain {

class Session {
public:
    explicit Session(std::unique_ptr<Mover> mover);
    // Handles one line (CR and surrounding blanks ignored) and appends the answer lines to out.
    // False after END: the brain should exit without another word.
    bool handle(const std::string& line, std::vector<std::string>& out);
    // The time the next move may take, in milliseconds, from the INFO settings.
    int budgetMs() const;

private:
    void answerMove(std::vector<std::string>& out);
    void boardLine(const std::string& line);
    void info(const std::string& args);
    void clearBoard();
    void takeHeld(std::vector<std::string>& out);
    int parseCell(const std::string& text, std::string& error) const;
    bool inside(int row, int col) const { return row >= 0 && row < size_ && col >= 0 && col < size_; }

    std::unique_ptr<Mover> mover_;
    int size_ = BOARD_SIZE;
    bool exactFive_ = false;
    int cells_[MAX_BOARD_SIZE * MAX_BOARD_SIZE] = {};
    std::vector<std::string> held_;  // errors waiting for the next answer
    std::vector<int> order_;  // cells in the order their stones came
    int lastOpponent_ = -1;
    bool inBoard_ = false;
    std::int64_t turnMs_ = 5000;           // INFO timeout_turn
    std::int64_t matchMs_ = 0;             // INFO timeout_match, 0: none
    std::int64_t leftMs_ = 2147483647;     // INFO time_left
};

// The parts of "x,y" or "x,y,who", 0-based; false for anything else.
bool parseNumbers(const std::string& text, std::vector<int>& numbers);

}  // namespace brain
