// Plays one whole match in the terminal, through the same turn flow as the on-screen design, and
// prints every move with the time it took, then the result.
//
//   velmora-match [--seed N] [--board] [--player1 KIND] [--player2 KIND] [--ms MS] [--save FILE] [--load FILE]
//
// --seed N stands in for the calendar time the classic players seed their keys from (the default, as
// in the application); --board draws the board after each move (x first player, o second player).
// KIND is classic (the design's players, the default), strong (our engine, MS milliseconds a move,
// 1000 by default) or human (row and column typed on standard input; the board is drawn).
// --save FILE writes the game as SGF after every move (as the window does); --load FILE starts from the
// game in FILE, the side after its last move to move (a classic player then plays the classic mover,
// which plays from any position).
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "game/GameRecord.h"
#include "game/Match.h"
#include "game/P1.h"
#include "game/P2.h"
#include "game/brain/ContestantPlayer.h"
#include "tools/match/HumanPlayer.h"
#include "game/strong/StrongPlayer.h"

namespace {

const char USAGE[] = "usage: velmora-match [--seed N] [--board] [--player1 KIND] [--player2 KIND] [--ms MS]\n"
                     "       KIND: classic, strong or human; also [--save FILE] [--load FILE] (SGF)\n";

struct Options {
    std::optional<std::int64_t> seed;
    bool board = false;
    std::string kinds[2] = {"classic", "classic"};
    int ms = 1000;
    std::string save, load;
};

bool knownKind(const std::string& kind) { return kind == "classic" || kind == "strong" || kind == "human"; }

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
        } else if ((std::strcmp(argv[i], "--player1") == 0 || std::strcmp(argv[i], "--player2") == 0) && i + 1 < argc) {
            const int which = argv[i][8] - '1';
            options.kinds[which] = argv[++i];
            if (!knownKind(options.kinds[which])) return std::nullopt;
        } else if ((std::strcmp(argv[i], "--save") == 0 || std::strcmp(argv[i], "--load") == 0) && i + 1 < argc &&
                   *argv[i + 1]) {
            std::string& file = std::strcmp(argv[i], "--save") == 0 ? options.save : options.load;
            file = argv[++i];
        } else if (std::strcmp(argv[i], "--ms") == 0 && i + 1 < argc) {
            const std::optional<std::int64_t> ms = parseSeed(argv[++i]);
            if (!ms || *ms < 1 || *ms > 3600000) return std::nullopt;
            options.ms = static_cast<int>(*ms);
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
            const int v = board.cells[cellOf(row, col)];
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
    GameRecord loaded;
    if (!options->load.empty()) {
        std::string error;
        if (!loadRecord(options->load, loaded, error)) {
            std::fprintf(stderr, "velmora-match: %s\n", error.c_str());
            return 2;
        }
    }
    const bool fromPosition = !loaded.moves.empty();
    SeedSource seed;  // empty: calendar time
    if (options->seed) seed = [n = *options->seed] { return n; };

    // The players of the design unless asked otherwise; humans report to standard error, so standard
    // output stays the record of the match.
    brain::HumanPlayer* humans[2] = {nullptr, nullptr};
    std::unique_ptr<Player> players[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& kind = options->kinds[i];
        if (kind == "strong") {
            players[i] = std::make_unique<strong::StrongPlayer>(nullptr, i == 0 ? +1 : -1, options->ms);
        } else if (kind == "human") {
            auto human = std::make_unique<brain::HumanPlayer>(std::cin, std::cerr, i + 1);
            humans[i] = human.get();
            players[i] = std::move(human);
        } else if (fromPosition) {
            players[i] = std::make_unique<brain::ContestantPlayer>(brain::makeContestant("classic", 1), i == 0 ? +1 : -1,
                                                                   options->ms, options->ms);
        } else if (i == 0) {
            players[i] = std::make_unique<P1>(nullptr, seed);
        } else {
            players[i] = std::make_unique<P2>(nullptr, seed);
        }
    }
    const bool drawing = options->board || humans[0] || humans[1];
    Match match(std::move(players[0]), std::move(players[1]));
    match.startFrom(loaded.moves);  // read as a position that can arise
    if (fromPosition) std::printf("loaded %zu moves, player %d to move\n", loaded.moves.size(), match.playerToMove());
    if (drawing && (humans[0] || humans[1] || fromPosition)) drawBoard(match.board());
    auto save = [&] {
        if (options->save.empty()) return true;
        const GameRecord record = matchRecord(match, options->kinds[0], options->kinds[1]);
        std::string error;
        if (saveRecord(options->save, record, error)) return true;
        std::fprintf(stderr, "velmora-match: cannot save the game: %s\n", error.c_str());
        return false;
    };
    int moves = static_cast<int>(loaded.moves.size());
    while (!match.over()) {
        const auto start = std::chrono::steady_clock::now();
        const Turn turn = match.play();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!turn.answered) {
            const brain::HumanPlayer* asked = humans[turn.player - 1];
            if (asked && asked->ended()) {
                std::printf("result input ended\n");
                return 0;
            }
            continue;  // asked again, as the design does on its next frame
        }
        std::printf("move %d player %d row %d col %d ms %.3f\n", ++moves, turn.player, turn.row, turn.col,
                    took.count());
        if (drawing) drawBoard(match.board());
        if (turn.placed && !save()) return 1;
    }
    if (!save()) return 1;  // with the result
    const ResultTexts texts = resultTexts(match.outcome());
    if (texts.second.empty())
        std::printf("result %s\n", narrow(texts.first).c_str());
    else
        std::printf("result %s / %s\n", narrow(texts.first).c_str(), narrow(texts.second).c_str());
    return 0;
}
