// velmora as a Gomocup brain: protocol commands on standard input, answers on standard output.
//
//   pbrain-velmora [--level classic|strong|random] [--seed N]
//
// strong (the default) is our alpha-beta engine; classic the design's four-ply player, playing from
// whatever position it is given; random a mover for tests. Freestyle on 15 x 15 only.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "game/brain/Session.h"

int main(int argc, char** argv) {
    std::string level = "strong";
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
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
