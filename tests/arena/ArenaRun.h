#pragma once
// Runs velmora-arena as a program and reads its report: the output, the exit status and the table's
// two rows (the contestants in the order given).
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/ShellQuote.h"

namespace arenatest {

struct Row {
    int wins = -1, losses = -1, draws = -1, illegal = -1, timeouts = -1, crashes = -1;
    double longest = -1, mean = -1;
};

struct ArenaRun {
    std::string output;  // standard output and error
    int status = -1;     // the exit status
    Row rows[2];
};

// The table's rows are the two contestants in the order given; their names may hold blanks, so the
// numbers are read from the end of the line.
inline Row parseRow(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> all;
    for (std::string w; words >> w;) all.push_back(w);
    Row row;
    if (all.size() < 9) return row;
    const std::size_t n = all.size();
    row.wins = std::stoi(all[n - 8]);
    row.losses = std::stoi(all[n - 7]);
    row.draws = std::stoi(all[n - 6]);
    row.illegal = std::stoi(all[n - 5]);
    row.timeouts = std::stoi(all[n - 4]);
    row.crashes = std::stoi(all[n - 3]);
    row.longest = std::stod(all[n - 2]);
    row.mean = std::stod(all[n - 1]);
    return row;
}

inline ArenaRun arena(const std::string& arguments) {
    ArenaRun result;
    FILE* pipe = popen((std::string(ARENA_PATH) + " " + arguments + " 2>&1").c_str(), "r");
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(result.output);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    if (all.size() >= 2) {
        result.rows[0] = parseRow(all[all.size() - 2]);
        result.rows[1] = parseRow(all[all.size() - 1]);
    }
    return result;
}

using shellword::quoted;

}  // namespace arenatest
