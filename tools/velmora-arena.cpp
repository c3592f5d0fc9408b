// Plays games between two contestants and reports how each side did.
//
//   velmora-arena [options] FIRST SECOND
//
// FIRST and SECOND are "classic", "strong", "random" (built in) or a command that starts a Gomocup
// brain. Every opening is played twice, each contestant taking the first colour once.
//   --openings FILE   three-stone (any number) openings, "x,y x,y x,y" a line, or game records (SGF
//                     as --sgf writes them, velmora's --save too) a line (default: the centre stone alone)
//   --games N         games in all (default: two per opening; more repeat the openings)
//   --ms MS           time per move (default 1000); --ms-first / --ms-second MS for one contestant;
//                     --tolerance MS over it before a time loss (1000)
//   --jobs N          games at once (default 1)
//   --sprt E0,E1,A,B  stop when the test between "FIRST is E0 Elo stronger" and "E1 stronger" with
//                     error rates A and B decides
//   --record FILE     each game as a line of moves; --sgf FILE each game as SGF
//   --quiet           no line per game
// The table's "illegal" counts moves off the board or on a stone, answers that are no move and
// breaches of the protocol (a line too long, an answer nobody asked for).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <csignal>

#include "tools/arena/Arena.h"
#include "game/brain/BrainProcess.h"
#include "tools/arena/GameScheduler.h"
#include "tools/arena/Sprt.h"

namespace {

const char USAGE[] =
    "usage: velmora-arena [--openings FILE] [--games N] [--ms MS] [--ms-first MS] [--ms-second MS] [--tolerance MS]\n"
    "                     [--jobs N] [--sprt ELO0,ELO1,ALPHA,BETA] [--record FILE] [--sgf FILE] [--quiet]\n"
    "                     FIRST SECOND   (classic, strong, random or a brain command)\n";

struct Tally {
    int wins = 0, losses = 0, draws = 0, illegal = 0, timeouts = 0, crashes = 0, moves = 0;
    double longest = 0, total = 0;
};

struct SprtTest {
    bool on = false;
    double elo0 = 0, elo1 = 0, alpha = 0, beta = 0;
};

bool number(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || value < 0 || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

// "elo0,elo1,alpha,beta": elo0 < elo1 within +-1000, 0 < alpha, beta < 0.5.
bool sprtOption(const char* text, SprtTest& out) {
    double values[4];
    const char* at = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        errno = 0;
        values[i] = std::strtod(at, &end);
        if (end == at || errno != 0 || !std::isfinite(values[i]) || *end != (i < 3 ? ',' : '\0')) return false;
        at = end + 1;
    }
    out = {true, values[0], values[1], values[2], values[3]};
    return out.elo0 < out.elo1 && out.elo0 > -1000 && out.elo1 < 1000 && out.alpha > 0 && out.alpha < 0.5 &&
           out.beta > 0 && out.beta < 0.5;
}

// A results file: every write and the close checked, the first failure kept with its reason.
class ResultFile {
public:
    bool open(const std::string& path) {
        path_ = path;
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) fail();
        return file_ != nullptr;
    }
    bool write(const std::string& line) {
        if (!file_ || !error_.empty()) return error_.empty();
        // Flushed at once: a match cut short keeps what it played.
        if (std::fputs(line.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) fail();
        return error_.empty();
    }
    bool close() {
        if (file_ && std::fclose(file_) != 0 && error_.empty()) fail();
        file_ = nullptr;
        return error_.empty();
    }
    bool used() const { return !path_.empty(); }
    std::string error() const { return path_ + ": " + error_; }

private:
    void fail() { error_ = std::strerror(errno); }
    std::string path_, error_;
    std::FILE* file_ = nullptr;
};

std::string signedNumber(double value) {
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f", value);
    return text;
}

std::string eloText(const brain::sprt::EloEstimate& e) {
    char margin[32];
    std::snprintf(margin, sizeof margin, "%.1f", e.margin);
    return "elo " + signedNumber(e.elo) + " +- " + (std::isinf(e.margin) ? std::string("inf") : std::string(margin));
}

// Both contestants are told apart in the report even when they are one program at two speeds.
void makeLabels(const std::vector<std::string>& names, const int ms[2], std::string labels[2]) {
    for (int s = 0; s < 2; ++s) labels[s] = names[s] + (ms[0] != ms[1] ? " at " + std::to_string(ms[s]) + " ms" : "");
    if (labels[0] == labels[1])
        for (int s = 0; s < 2; ++s) labels[s] += " (" + std::to_string(s + 1) + ")";
}

// Stopped from outside (Ctrl-C, a kill), the arena takes its brains and their children with it.
void endOnSignal(int signal) {
    brain::BrainProcess::killAll();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    std::string openingsFile, recordFile, sgfFile;
    int games = -1, ms = 1000, msSide[2] = {-1, -1}, tolerance = 1000, jobs = 1;
    bool quiet = false, bad = false;
    SprtTest sprt;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--openings" && hasValue) openingsFile = argv[++i];
        else if (arg == "--record" && hasValue) recordFile = argv[++i];
        else if (arg == "--sgf" && hasValue) sgfFile = argv[++i];
        else if (arg == "--games" && hasValue && number(argv[i + 1], games)) ++i;
        else if (arg == "--ms" && hasValue && number(argv[i + 1], ms) && ms > 0) ++i;
        else if (arg == "--ms-first" && hasValue && number(argv[i + 1], msSide[0]) && msSide[0] > 0) ++i;
        else if (arg == "--ms-second" && hasValue && number(argv[i + 1], msSide[1]) && msSide[1] > 0) ++i;
        else if (arg == "--tolerance" && hasValue && number(argv[i + 1], tolerance)) ++i;
        else if (arg == "--jobs" && hasValue && number(argv[i + 1], jobs) && jobs > 0 && jobs <= 256) ++i;
        else if (arg == "--sprt" && hasValue && sprtOption(argv[i + 1], sprt)) ++i;
        else if (arg == "--quiet") quiet = true;
        else if (arg.rfind("--", 0) != 0) names.push_back(arg);
        else bad = true;
    }
    if (bad || names.size() != 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    brain::MatchPlan plan;
    if (!openingsFile.empty()) {
        std::ifstream in(openingsFile);
        std::string error;
        if (!in) error = "cannot read";
        if (!in || !brain::readOpenings(in, plan.openings, error) || plan.openings.empty()) {
            std::fprintf(stderr, "velmora-arena: %s: %s\n", openingsFile.c_str(), error.empty() ? "no openings" : error.c_str());
            return 2;
        }
    } else {
        plan.openings.push_back({{cellOf(7, 7)}});
    }
    plan.games = games < 0 ? static_cast<int>(plan.openings.size()) * 2 : games;
    plan.jobs = jobs;
    plan.toleranceMs = tolerance;
    for (int s = 0; s < 2; ++s) {
        plan.contestants[s] = names[s];
        plan.msPerMove[s] = msSide[s] > 0 ? msSide[s] : ms;
    }
    std::string labels[2];
    makeLabels(names, plan.msPerMove, labels);

    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, endOnSignal);
    ResultFile record, sgf;
    for (auto [file, path] : {std::pair{&record, &recordFile}, std::pair{&sgf, &sgfFile}})
        if (!path->empty() && !file->open(*path)) {
            std::fprintf(stderr, "velmora-arena: %s\n", file->error().c_str());
            return 1;
        }

    Tally tally[2];
    std::vector<int> results(3, 0), pairs(5, 0);  // the first contestant's: loss, draw, win; pair points 0 to 4
    const brain::sprt::Bounds bounds = brain::sprt::bounds(sprt.alpha, sprt.beta);
    const char* verdict = nullptr;
    double llr = 0;
    int pairPoints = 0;
    bool written = true;
    const int played = brain::playMatch(plan, [&](const brain::PlayedGame& played) {
        const brain::GameResult& game = played.result;
        const int firstSide = played.firstSide;
        for (int colour = 1; colour <= 2; ++colour) {
            Tally& t = tally[colour == 1 ? firstSide : 1 - firstSide];
            t.longest = std::max(t.longest, game.longestMs[colour - 1]);
            t.total += game.totalMs[colour - 1];
            t.moves += game.movesMade[colour - 1];
            if (game.winner == 0) ++t.draws;
            else if (game.winner == colour) ++t.wins;
            else {
                ++t.losses;
                if (game.ending == brain::Ending::ILLEGAL || game.ending == brain::Ending::GARBAGE ||
                    game.ending == brain::Ending::PROTOCOL)
                    ++t.illegal;
                if (game.ending == brain::Ending::TIMEOUT) ++t.timeouts;
                if (game.ending == brain::Ending::CRASH) ++t.crashes;
            }
        }
        // Points of the first contestant: 2 a win, 1 a draw.
        const int points = game.winner == 0 ? 1 : (game.winner == 1) == (firstSide == 0) ? 2 : 0;
        ++results[points];
        const std::string first = labels[firstSide], second = labels[1 - firstSide];
        const std::string line = brain::gameLine(game, first, second);
        if (!quiet) {
            std::printf("game %d (opening %d): %s\n", played.index + 1, played.opening + 1,
                        line.substr(line.find(';') + 2).c_str());
            std::fflush(stdout);
        }
        if (record.used()) written = record.write(line) && written;
        if (sgf.used()) written = sgf.write(brain::gameSgf(game, first, second)) && written;
        if (!written) return false;
        if (played.index % 2 == 0) {
            pairPoints = points;
            return true;
        }
        ++pairs[pairPoints + points];
        if (!sprt.on) return true;
        llr = brain::sprt::logLikelihoodRatio(pairs, sprt.elo0, sprt.elo1);
        if (llr <= bounds.lower) verdict = "accept H0";
        if (llr >= bounds.upper) verdict = "accept H1";
        if (!quiet)
            std::printf("sprt: %d-%d-%d (wins-draws-losses), pairs %d-%d-%d-%d-%d (0 to 2 points), %s, LLR %.2f (%.2f, %.2f)\n",
                        results[2], results[1], results[0], pairs[0], pairs[1], pairs[2], pairs[3], pairs[4],
                        eloText(brain::sprt::estimateElo(pairs)).c_str(), llr, bounds.lower, bounds.upper);
        return verdict == nullptr;
    });

    if (plan.msPerMove[0] == plan.msPerMove[1]) std::printf("%d games, %d ms a move\n", played, plan.msPerMove[0]);
    else
        std::printf("%d games, %d ms a move for %s, %d ms for %s\n", played, plan.msPerMove[0], labels[0].c_str(),
                    plan.msPerMove[1], labels[1].c_str());
    const int count = results[0] + results[1] + results[2];
    std::printf("score of %s: %d wins, %d draws, %d losses (%.1f%%), %s\n", labels[0].c_str(), results[2], results[1],
                results[0], count ? 100.0 * (results[2] + 0.5 * results[1]) / count : 0.0,
                eloText(brain::sprt::estimateElo(results)).c_str());
    if (sprt.on)
        std::printf("sprt of elo %g against %g (alpha %g, beta %g) over pairs of games with the colours swapped: LLR %.2f "
                    "(%.2f, %.2f), %s\n",
                    sprt.elo0, sprt.elo1, sprt.alpha, sprt.beta, llr, bounds.lower, bounds.upper,
                    verdict ? verdict : "inconclusive");
    std::printf("%-24s %5s %6s %5s %7s %8s %7s %11s %8s\n", "side", "wins", "losses", "draws", "illegal", "timeouts",
                "crashes", "longest_ms", "mean_ms");
    for (int s = 0; s < 2; ++s) {
        const Tally& t = tally[s];
        std::printf("%-24.24s %5d %6d %5d %7d %8d %7d %11.1f %8.1f\n", labels[s].c_str(), t.wins, t.losses, t.draws,
                    t.illegal, t.timeouts, t.crashes, t.longest, t.moves ? t.total / t.moves : 0.0);
    }
    int status = 0;
    for (ResultFile* file : {&record, &sgf})
        if (!file->close()) {
            std::fprintf(stderr, "velmora-arena: %s (the games were not all kept)\n", file->error().c_str());
            status = 1;
        }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) status = 1;
    return status;
}
