#include "game/brain/Session.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brain {
namespace {

// Held back from each turn for answering, piping, the manager's own clock and a busy machine: up to
// SAFETY_MS, less on short turns (a fifth of them), more on long ones.
constexpr int SAFETY_MS = 80;
constexpr std::size_t QUOTED_CHARS = 40;  // of bad input, echoed back in an error
constexpr int MIN_BUDGET_MS = 10;
const char ABOUT[] = R"(name="velmora", version="1.0", author="the velmora developers", country="unknown")";

std::string trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Bad input as an answer quotes it: a short prefix only, since a manager still writing a long line
// may not be reading our answers.
std::string quote(const std::string& text) {
    if (text.size() <= QUOTED_CHARS) return "'" + text + "'";
    return "'" + text.substr(0, QUOTED_CHARS) + "...' (" + std::to_string(text.size()) + " characters)";
}

// The whole trimmed text must be a number: "7x", "+7", an empty text and a value too large for 64
// bits are all refused.
bool parseInt(const std::string& text, std::int64_t& value) {
    const std::string t = trim(text);
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && ptr == t.data() + t.size() && !t.empty();
}

}  // namespace

// Cell of "x,y" (column first), or -1 with the reason in error.
int Session::parseCell(const std::string& text, std::string& error) const {
    std::vector<int> n;
    if (!parseNumbers(text, n) || n.size() != 2) {
        error = "expected x,y: " + quote(text);
        return -1;
    }
    if (!inside(n[1], n[0])) {
        error = "outside the board: " + quote(text);
        return -1;
    }
    return n[1] * size_ + n[0];
}

// Splits at commas and allows blanks around the numbers: "7, 8" gives 7 and 8, while "7," fails on
// its empty last piece. After a false return, numbers may hold the pieces before the bad one.
bool parseNumbers(const std::string& text, std::vector<int>& numbers) {
    numbers.clear();
    std::size_t at = 0;
    const std::string t = trim(text);
    if (t.empty()) return false;
    while (true) {
        const std::size_t comma = t.find(',', at);
        std::int64_t value;
        // The range check makes the narrowing to int below lossless.
        if (!parseInt(t.substr(at, comma == std::string::npos ? std::string::npos : comma - at), value) ||
            value < -1000000 || value > 1000000)
            return false;
        numbers.push_back(static_cast<int>(value));
        if (comma == std::string::npos) return true;
        at = comma + 1;
    }
}

Session::Session(std::unique_ptr<Mover> mover) : mover_(std::move(mover)) {}

void Session::takeHeld(std::vector<std::string>& out) {
    out.insert(out.end(), held_.begin(), held_.end());
    held_.clear();
}

int Session::budgetMs() const {
    int stones = static_cast<int>(order_.size());
    // Spread what is left of the match over the moves a game still tends to need.
    const std::int64_t movesLeft = std::clamp<std::int64_t>((size_ * size_ - stones) / 2, 10, 40);
    if (leftMs_ <= 0) return 1;  // the match clock has run out: answer at once
    std::int64_t budget = turnMs_;  // 0: as fast as it can
    if (leftMs_ < 2147483647 || matchMs_ > 0) budget = std::min(budget, leftMs_ / movesLeft);
    budget -= std::max<std::int64_t>(std::min<std::int64_t>(SAFETY_MS, budget / 5), budget * 15 / 100);
    return static_cast<int>(std::clamp<std::int64_t>(budget, MIN_BUDGET_MS, 1 << 30));
}

void Session::clearBoard() {
    std::fill(std::begin(cells_), std::end(cells_), 0);
    order_.clear();
    lastOpponent_ = -1;
}

void Session::answerMove(std::vector<std::string>& out) {
    if (order_.size() == static_cast<std::size_t>(size_ * size_)) {
        out.push_back("ERROR the board is full");
        return;
    }
    const int cell = mover_->choose(cells_, lastOpponent_, budgetMs());
    if (cell < 0 || cell >= size_ * size_ || cells_[cell] != 0) {
        out.push_back("ERROR no move found");
        return;
    }
    cells_[cell] = OWN;
    order_.push_back(cell);
    out.push_back(std::to_string(cell % size_) + "," + std::to_string(cell / size_));
}

// Errors in BOARD lines wait for the answer to DONE: the manager reads nothing before it.
void Session::boardLine(const std::string& line) {
    std::vector<std::string>& out = held_;
    std::vector<int> n;
    if (!parseNumbers(line, n) || n.size() != 3) {
        out.push_back("ERROR expected x,y,who in BOARD: " + quote(line));
        return;
    }
    if (!inside(n[1], n[0]) || n[2] < 1 || n[2] > 3) {
        out.push_back("ERROR bad cell or owner in BOARD: " + quote(line));
        return;
    }
    const int cell = n[1] * size_ + n[0];
    if (cells_[cell] != 0) {
        out.push_back("ERROR cell given twice in BOARD: " + quote(line));
        return;
    }
    cells_[cell] = n[2] == 1 ? OWN : OPPONENT;  // 3 marks a stone of a finished line: not ours to use
    order_.push_back(cell);
    if (cells_[cell] == OPPONENT) lastOpponent_ = cell;
}

// INFO is never answered: its errors wait for the next command that is.
void Session::info(const std::string& args) {
    std::vector<std::string>& out = held_;
    const std::string text = trim(args);
    const std::size_t space = text.find_first_of(" \t");
    const std::string key = upper(text.substr(0, space));
    const std::string value = space == std::string::npos ? "" : trim(text.substr(space));
    std::int64_t number = 0;
    const bool numeric = parseInt(value, number);
    auto need = [&](std::int64_t& field) {
        if (!numeric || number < 0) out.push_back("ERROR bad value for INFO " + quote(key) + ": " + quote(value));
        else field = number;
    };
    if (key == "TIMEOUT_TURN") need(turnMs_);
    else if (key == "TIMEOUT_MATCH") need(matchMs_);
    else if (key == "TIME_LEFT") {
        // Below zero when the manager's clock says we are already over: then we play at once.
        if (!numeric) out.push_back("ERROR bad value for INFO TIME_LEFT: " + quote(value));
        else leftMs_ = number;
    }
    else if (key == "MAX_MEMORY") {
        std::int64_t bytes = 0;
        need(bytes);
        if (numeric && number >= 0) mover_->limitMemory(bytes);
    } else if (key == "RULE") {
        // Bit 0: exactly five wins; bit 1 (continuous game) changes nothing for a move; renju and
        // caro are other games.
        if (!numeric) {
            out.push_back("ERROR bad value for INFO RULE: " + quote(value));
        } else if ((number & ~3) != 0) {
            out.push_back("ERROR only freestyle (rule 0) and exactly five (rule 1) are played, not rule " + quote(value));
        } else {
            const std::string problem = mover_->setGame(size_, (number & 1) != 0);
            if (!problem.empty()) out.push_back("ERROR rule " + quote(value) + ": " + problem);
            else exactFive_ = (number & 1) != 0;
        }
    }
    // Other keys (game_type, evaluate, folder, ...) do not concern us.
}

bool Session::handle(const std::string& raw, std::vector<std::string>& out) {
    const std::string line = trim(raw);
    if (line.empty()) return true;
    const std::size_t space = line.find_first_of(" \t");
    const std::string command = upper(line.substr(0, space));
    const std::string args = space == std::string::npos ? "" : trim(line.substr(space));

    if (inBoard_) {
        if (command == "END") return false;
        if (command == "DONE") {
            inBoard_ = false;
            takeHeld(out);
            answerMove(out);
        } else {
            boardLine(line);
        }
        return true;
    }
    if (command == "INFO") {
        info(args);
        return true;
    }
    if (command == "END") return false;
    if (command != "BOARD") takeHeld(out);
    std::string error;
    if (command == "START") {
        std::int64_t size = 0;
        if (!parseInt(args, size)) {
            out.push_back("ERROR START needs a board size");
        } else if (size < MIN_BOARD_SIZE || size > MAX_BOARD_SIZE) {
            out.push_back("ERROR unsupported size " + quote(args) + ": boards from " + std::to_string(MIN_BOARD_SIZE) +
                          " to " + std::to_string(MAX_BOARD_SIZE) + " are played");
        } else if (const std::string problem = mover_->setGame(static_cast<int>(size), exactFive_); !problem.empty()) {
            out.push_back("ERROR unsupported size " + quote(args) + ": " + problem);
        } else {
            size_ = static_cast<int>(size);
            clearBoard();
            mover_->newGame();
            out.push_back("OK");
        }
    } else if (command == "RESTART") {
        clearBoard();
        mover_->newGame();
        out.push_back("OK");
    } else if (command == "BEGIN") {
        if (!order_.empty()) out.push_back("ERROR BEGIN on a board that has stones");
        else answerMove(out);
    } else if (command == "TURN") {
        const int cell = parseCell(args, error);
        if (cell < 0) {
            out.push_back("ERROR " + error);
        } else if (cells_[cell] != 0) {
            out.push_back("ERROR the cell " + quote(args) + " is taken");
        } else {
            cells_[cell] = OPPONENT;
            order_.push_back(cell);
            lastOpponent_ = cell;
            answerMove(out);
        }
    } else if (command == "BOARD") {
        clearBoard();
        inBoard_ = true;
    } else if (command == "TAKEBACK") {
        const int cell = parseCell(args, error);
        if (cell < 0) {
            out.push_back("ERROR " + error);
        } else if (cells_[cell] == 0) {
            out.push_back("ERROR no stone on " + quote(args));
        } else {
            cells_[cell] = 0;
            order_.erase(std::find(order_.begin(), order_.end(), cell));
            if (lastOpponent_ == cell) lastOpponent_ = -1;
            out.push_back("OK");
        }
    } else if (command == "ABOUT") {
        out.push_back(ABOUT);
    } else {
        out.push_back("UNKNOWN command " + quote(command));
    }
    return true;
}

}  // namespace brain
