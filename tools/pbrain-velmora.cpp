// velmora as a Gomocup brain: protocol commands on standard input, answers on standard output.
//
//   pbrain-velmora [--level classic|strong|random] [--seed N]
//
// strong (the default) is our alpha-beta engine; classic the design's four-ply player, playing from
// whatever position it is given (15 x 15 freestyle only); random a mover for tests. strong and random
// play boards from 15 x 15 to 20 x 20, freestyle (INFO rule 0) or exactly five (rule 1).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "game/brain/Session.h"

namespace {

// Digits only, within 32 bits: strtoul would take "-1", "abc" or 2^64 without a word.
bool parseSeed(const char* text, std::uint32_t& seed) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, seed);
    return text != end && ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
    std::string level = "strong";
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!parseSeed(argv[++i], seed)) {
                std::fprintf(stderr, "pbrain-velmora: --seed needs a whole number from 0 to %u, not '%.40s'\n",
                             std::numeric_limits<std::uint32_t>::max(), argv[i]);
                return 2;
            }
        } else {
            std::fputs("usage: pbrain-velmora [--level classic|strong|random] [--seed N]\n", stderr);
            return 2;
        }
    }
    std::unique_ptr<brain::Mover> mover = brain::makeMover(level, seed);
    if (!mover) {
        std::fprintf(stderr, "pbrain-velmora: unknown level '%s'\n", level.c_str());
        return 2;
    }
    brain::Session session(std::move(mover));
    std::string line;
    std::vector<std::string> answers;
    while (std::getline(std::cin, line)) {
        answers.clear();
        const bool more = session.handle(line, answers);
        for (const std::string& answer : answers) std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
        if (!more) break;
    }
    return 0;
}
