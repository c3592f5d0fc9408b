#pragma once
// Runs a program as a child process and reports the peak resident memory of the program itself.
//
// A child's ru_maxrss also counts the pages it shared with the parent when it was forked, so a large
// parent inflates it. The child is therefore traced and stopped as it exits, while its memory still
// exists, and its own high-water mark (VmHWM) is read from /proc. Where tracing is refused, ru_maxrss
// stands in as an upper bound.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

struct ChildPeak {
    bool ran = false;  // the program ran and exited normally
    int exitCode = -1;
    long peakKb = -1;         // the program's own peak resident set
    bool upperBound = false;  // peakKb is ru_maxrss (tracing was not possible)
};

inline long highWaterKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// stdout of the program goes to /dev/null.
inline ChildPeak runForPeak(const std::string& program, const std::vector<std::string>& args) {
    ChildPeak result;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);  // refused: the program runs untraced
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    int status = 0;
    rusage usage{};
    bool traced = false;
    while (wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        const int event = status >> 16;
        long signal = 0;
        if (WSTOPSIG(status) == SIGTRAP && event == 0 && !traced) {
            // The stop at exec: from here on, stop again when the program exits.
            traced = ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL) == 0;
        } else if (WSTOPSIG(status) == SIGTRAP && event == PTRACE_EVENT_EXIT) {
            result.peakKb = highWaterKb(pid);
        } else {
            signal = WSTOPSIG(status);  // the program's own signal, passed on
        }
        ptrace(PTRACE_CONT, pid, nullptr, signal);
    }
    result.ran = WIFEXITED(status);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (result.peakKb < 0) {
        result.peakKb = usage.ru_maxrss;
        result.upperBound = true;
    }
    return result;
}
