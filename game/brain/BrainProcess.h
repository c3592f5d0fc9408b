#pragma once
// A brain run as a child process: a shell command whose standard input and output are pipes. Lines
// go in; lines come out, read without blocking beyond a time-out. The process is killed when the
// object goes, so a brain that hangs never outlives its game.
#include <string>
#include <sys/types.h>

namespace brain {

class BrainProcess {
public:
    BrainProcess() = default;
    ~BrainProcess();
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    // Runs command through /bin/sh. False when it cannot be started.
    bool start(const std::string& command);
    // False when the brain no longer reads (it has gone).
    bool send(const std::string& line);
    enum class Read { LINE, TIMEOUT, CLOSED };
    // The next line without its line end.
    Read readLine(std::string& line, int timeoutMs);
    void kill();
    // Asks the brain to end (END, then its input closed) and kills it if it is still there after waitMs.
    void end(int waitMs);
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;  // our ends: the brain's standard input and output
    std::string buffer_;
};

}  // namespace brain
