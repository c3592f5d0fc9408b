// Plays one whole match between the two computer players in the terminal, through the same turn flow
// as the on-screen design, and prints every move with the time it took, then the result.
//
//   velmora-match [--seed N] [--board]
//
// --seed N stands in for the calendar time the players seed their keys from (the default, as in the
// application); --board draws the board after each move (x first player, o second player).
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "game/Match.h"

namespace {

const char USAGE[] = "usage: velmora-match [--seed N] [--board]\n";

struct Options {
    std::optional<std::int64_t> seed;
    bool board = false;
};

std::optional<std::int64_t> parseSeed(const char* text) {
    std::int64_t value;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text) return std::nullopt;
    return value;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--board") == 0) {
            options.board = true;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            options.seed = parseSeed(argv[++i]);
            if (!options.seed) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The result texts are plain ASCII.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

void drawBoard(const Board& board) {
    std::printf("   ");
    for (int col = 0; col < BOARD_SIZE; ++col) std::printf("%3d", col);
    std::printf("\n");
    for (int row = 0; row < BOARD_SIZE; ++row) {
        std::printf("%3d", row);
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const int v = board.cells[row * BOARD_SIZE + col];
            std::printf("  %c", v > 0 ? 'x' : v < 0 ? 'o' : '.');
        }
        std::printf("\n");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    SeedSource seed;  // empty: calendar time
    if (options->seed) seed = [n = *options->seed] { return n; };

    Match match(nullptr, seed);
    int moves = 0;
    while (!match.over()) {
        const auto start = std::chrono::steady_clock::now();
        const Turn turn = match.play();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!turn.answered) continue;  // asked again, as the design does on its next frame
        std::printf("move %d player %d row %d col %d ms %.3f\n", ++moves, turn.player, turn.row, turn.col,
                    took.count());
        if (options->board) drawBoard(match.board());
    }
    const ResultTexts texts = resultTexts(match.outcome());
    if (texts.second.empty())
        std::printf("result %s\n", narrow(texts.first).c_str());
    else
        std::printf("result %s / %s\n", narrow(texts.first).c_str(), narrow(texts.second).c_str());
    return 0;
}
