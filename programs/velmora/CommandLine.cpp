#include "programs/velmora/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {

template <typename Number>
std::optional<Number> parseNumber(const char* text) {
    Number value{};
    const char* end = text + std::strlen(text);
    auto [stop, failure] = std::from_chars(text, end, value);
    if (failure != std::errc() || stop != end || stop == text) return std::nullopt;
    return value;
}

// A day between moves is surely a typing error.
constexpr int longestMoveInterval = 24 * 60 * 60 * 1000;
// An hour for a move, likewise.
constexpr int longestLevel = 60 * 60 * 1000;

std::optional<int> parseLevel(const char* text) {
    std::optional<int> ms = parseNumber<int>(text);
    if (!ms || *ms < 1 || *ms > longestLevel) return std::nullopt;
    return ms;
}

// "classic", "strong", "strong:MS", "human" or "brain:COMMAND" (not in the browser, which runs no
// processes).
bool knownKind(const std::string& kind) {
    if (kind == "classic" || kind == "strong" || kind == "human") return true;
    if (kind.rfind("strong:", 0) == 0) return parseLevel(kind.c_str() + 7).has_value();
#ifndef __EMSCRIPTEN__
    if (kind.rfind("brain:", 0) == 0) return kind.size() > 6;
#endif
    return false;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& problem) {
    CommandLine line;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const SharedOption shared = takeSharedOption(argc, argv, i, line, problem);
        if (shared == SharedOption::refused) return std::nullopt;
        if (shared == SharedOption::taken) continue;
        if (option == "-h") {
            line.help = true;
            continue;
        }
        if (option != "--seed" && option != "--move-interval" && option != "--player1" && option != "--player2" &&
            option != "--level" && option != "--save" && option != "--load") {
            problem = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            problem = option + " needs a value";
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--seed") {
            line.seed = parseNumber<std::int64_t>(value);
            if (!line.seed) {
                problem = "--seed takes a whole number, not " + std::string(value);
                return std::nullopt;
            }
        } else if (option == "--move-interval") {
            std::optional<int> ms = parseNumber<int>(value);
            if (!ms || *ms < 0 || *ms > longestMoveInterval) {
                problem = "--move-interval takes milliseconds from 0 to " + std::to_string(longestMoveInterval) +
                          ", not " + value;
                return std::nullopt;
            }
            line.moveInterval = *ms;
            paced = true;
        } else if (option == "--player1" || option == "--player2") {
            const std::string kind = value;
            if (!knownKind(kind)) {
#ifdef __EMSCRIPTEN__
                problem = option + " takes classic, strong, strong:MS or human, not " + kind;
#else
                problem = option + " takes classic, strong, strong:MS, human or brain:COMMAND, not " + kind;
#endif
                return std::nullopt;
            }
            line.players[option == "--player1" ? 0 : 1] = kind;
        } else if (option == "--level") {
            std::optional<int> ms = parseLevel(value);
            if (!ms) {
                problem = "--level takes milliseconds a move from 1 to " + std::to_string(longestLevel) + ", not " + value;
                return std::nullopt;
            }
            line.level = *ms;
        } else {
            (option == "--save" ? line.save : line.load) = value;
            if (!*value) {
                problem = option + " needs a file name";
                return std::nullopt;
            }
        }
    }
    if (!line.screenshot.empty() && (line.players[0] == "human" || line.players[1] == "human")) {
        problem = "--screenshot has no window for a human player";
        return std::nullopt;
    }
    // Nobody watches the offscreen run: it plays as fast as frames come unless told otherwise.
    if (!line.screenshot.empty() && !paced) line.moveInterval = 0;
    if (!line.screenshot.empty()) line.noDialog = true;
    return line;
}
