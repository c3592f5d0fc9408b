/*
 * Turns the argument list into a CommandLine in one pass from left to right, starting after the
 * program name. Two kinds of flag stand alone; the other options take the next argument as their
 * value, and a repeated option keeps its last one. The first argument that does not fit ends the
 * parse with a message and no result. Rules that join several options run after the loop, so they
 * hold in whatever order the options came.
 */
#include "core/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {

// Accepts the text only if all of it is one number that fits the type: "12x" stops before the end,
// "" has no digits and an overflow sets the error, so each gives nullopt. A leading space or plus
// sign is refused too.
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

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& problem) {
    CommandLine line;
    // A typed 500 and the default 500 look alike in the result; this tells them apart for the
    // offscreen run.
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            line.help = true;
            continue;
        }
        if (option == "--no-dialog") {
            line.noDialog = true;
            continue;
        }
        // Tested before the check for a value, so a misspelt last option is reported as unknown,
        // not as lacking one.
        if (option != "--seed" && option != "--move-interval" && option != "--screenshot" && option != "--player1" &&
            option != "--player2") {
            problem = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            problem = option + " needs a value";
            return std::nullopt;
        }
        // The value is taken whatever it looks like: in "--seed --help" the second word is read as
        // the seed and refused.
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
            if (kind != "classic" && kind != "strong" && kind != "human") {
                problem = option + " takes classic, strong or human, not " + kind;
                return std::nullopt;
            }
            line.players[option == "--player1" ? 0 : 1] = kind;
        } else {
            line.screenshot = value;
            if (line.screenshot.empty()) {
                problem = "--screenshot needs a file name";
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
