#include "game/GameRecord.h"

#include "game/Match.h"
#include "game/Rules.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MAX_FILE_BYTES = 1 << 20;  // a full board of moves takes some 1.5 kB

// SGF's value text: ']' and '\' escaped.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// One property of a node: its name and values.
struct Property {
    std::string name;
    std::vector<std::string> values;
};

// A reader over SGF text: just enough of the grammar for one game's main line.
class SgfReader {
public:
    explicit SgfReader(const std::string& text) : text_(text) {}

    // The nodes of the game's main line; false with the reason.
    bool nodes(std::vector<std::vector<Property>>& out, std::string& error) {
        skipBlanks();
        if (!take('(')) return fail("no SGF game: it starts with '(' and ';'", error);
        int depth = 1;
        while (depth > 0) {
            skipBlanks();
            if (at_ >= text_.size()) return fail("the game ends early (no closing ')')", error);
            const char c = text_[at_];
            if (c == ';') {
                ++at_;
                out.emplace_back();
                if (!properties(out.back(), error)) return false;
            } else if (c == '(') {
                // A variation: the first one carries on the main line, the others are skipped.
                if (variationDone_[depth]) {
                    if (!skipGameTree(error)) return false;
                    continue;
                }
                ++at_;
                ++depth;
                if (depth >= MAX_DEPTH) return fail("variations nested too deep", error);
                variationDone_[depth] = false;
            } else if (c == ')') {
                ++at_;
                variationDone_[depth] = false;
                --depth;
                variationDone_[depth] = true;
            } else {
                return fail(std::string("unexpected '") + c + "' at byte " + std::to_string(at_ + 1), error);
            }
        }
        if (out.empty()) return fail("the game has no node", error);
        return true;
    }

private:
    static constexpr int MAX_DEPTH = 64;

    bool fail(const std::string& why, std::string& error) {
        error = why;
        return false;
    }
    void skipBlanks() {
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) && text_[at_]) ++at_;
    }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool properties(std::vector<Property>& node, std::string& error) {
        while (true) {
            skipBlanks();
            std::string name;
            while (at_ < text_.size() && text_[at_] >= 'A' && text_[at_] <= 'Z') name += text_[at_++];
            if (name.empty()) return true;
            Property property{name, {}};
            skipBlanks();
            while (take('[')) {
                std::string value;
                while (at_ < text_.size() && text_[at_] != ']') {
                    if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
                    value += text_[at_++];
                }
                if (!take(']')) return fail("a value of " + name + " is not closed with ']'", error);
                property.values.push_back(value);
                skipBlanks();
            }
            if (property.values.empty()) return fail("property " + name + " has no value", error);
            node.push_back(std::move(property));
        }
    }
    // Skips a whole bracketed tree, values included.
    bool skipGameTree(std::string& error) {
        int depth = 0;
        bool inValue = false;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (inValue) {
                if (c == '\\') ++at_;
                else if (c == ']') inValue = false;
            } else if (c == '[') {
                inValue = true;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++at_;
                return true;
            }
        }
        return fail("the game ends early (no closing ')')", error);
    }

    const std::string& text_;
    std::size_t at_ = 0;
    bool variationDone_[MAX_DEPTH + 1] = {};
};

bool moveCell(const std::string& value, int& cell) {
    if (value.size() != 2) return false;
    const int col = value[0] - 'a', row = value[1] - 'a';
    if (!onBoard(row, col)) return false;
    cell = cellOf(row, col);
    return true;
}

std::string sgfCell(int cell) {
    return {static_cast<char>('a' + colOf(cell)), static_cast<char>('a' + rowOf(cell))};
}

}  // namespace

std::string cellName(int row, int col) {
    if (!onBoard(row, col)) return "?";
    return static_cast<char>('a' + col) + std::to_string(BOARD_SIZE - row);
}

std::string sgfText(const GameRecord& record) {
    std::string sgf = "(;GM[4]FF[4]SZ[15]";
    if (!record.first.empty()) sgf += "PB[" + escaped(record.first) + "]";
    if (!record.second.empty()) sgf += "PW[" + escaped(record.second) + "]";
    if (!record.result.empty()) sgf += "RE[" + escaped(record.result) + "]";
    for (std::size_t i = 0; i < record.moves.size(); ++i)
        sgf += std::string(";") + (i % 2 == 0 ? "B" : "W") + "[" + sgfCell(record.moves[i]) + "]";
    return sgf + ")\n";
}

GameRecord matchRecord(const Match& match, const std::string& first, const std::string& second) {
    GameRecord record{match.moves(), first, second, ""};
    const Outcome outcome = match.outcome();
    const std::string winner = outcome.winner == 1 ? "B+" : "W+";
    switch (outcome.kind) {
    case Outcome::WON: record.result = winner; break;
    case Outcome::FULL: record.result = "0"; break;
    case Outcome::ILLEGAL:
    case Outcome::FAULT: record.result = winner + "F"; break;
    case Outcome::PLAYING: break;
    }
    return record;
}

bool readSgf(const std::string& text, GameRecord& record, std::string& error) {
    std::vector<std::vector<Property>> nodes;
    if (!SgfReader(text).nodes(nodes, error)) return false;
    GameRecord read;
    int cells[BOARD_CELLS] = {};
    bool won = false;
    for (const std::vector<Property>& node : nodes) {
        for (const Property& property : node) {
            const std::string& value = property.values.front();
            if (property.name == "GM" && value != "4")
                return error = "GM[" + value + "] is not a five-in-a-row game (GM[4])", false;
            if (property.name == "SZ" && value != "15" && value != "15:15")
                return error = "the board is " + value + " wide; only 15 x 15 is played here", false;
            if (property.name == "AB" || property.name == "AW" || property.name == "AE")
                return error = "stones set up with " + property.name + " are not read, only moves", false;
            if (property.name == "PB") read.first = value;
            if (property.name == "PW") read.second = value;
            if (property.name == "RE") read.result = value;
            if (property.name != "B" && property.name != "W") continue;
            const int number = static_cast<int>(read.moves.size()) + 1;
            const std::string move = "move " + std::to_string(number) + ": ";
            const Side side = sideAfter(static_cast<int>(read.moves.size()));
            const bool firstToMove = side == Side::FIRST;
            if ((property.name == "B") != firstToMove)
                return error = move + property.name + " plays, but it is " + (firstToMove ? "B" : "W") + "'s turn", false;
            int cell = -1;
            if (!moveCell(value, cell)) return error = move + "'" + value + "' is no cell of the board", false;
            const std::string name = cellName(rowOf(cell), colOf(cell));
            if (won) return error = move + name + " comes after the game was won", false;
            if (cells[cell] != 0) return error = move + name + " is taken", false;
            cells[cell] = signedStone(side);
            read.moves.push_back(cell);
            won = winnerAt(cells, rowOf(cell), colOf(cell)) != 0;
        }
    }
    record = std::move(read);
    return true;
}

bool loadRecord(const std::string& path, GameRecord& record, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return error = path + ": " + std::strerror(errno), false;
    std::string text;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() <= MAX_FILE_BYTES) text.append(chunk, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return error = path + ": cannot be read", false;
    if (text.size() > MAX_FILE_BYTES) return error = path + ": more than a megabyte, no game record", false;
    std::string why;
    if (!readSgf(text, record, why)) return error = path + ": " + why, false;
    return true;
}

bool saveRecord(const std::string& path, const GameRecord& record, std::string& error) {
    const std::string text = sgfText(record);
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return error = path + ": " + std::strerror(errno), false;
    fchmod(fd, 0644);  // as any file the user writes, not the private mode of a temporary one
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const int writeErrno = errno;
    const bool written = done == text.size() && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(written && closed ? errno : writeErrno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
