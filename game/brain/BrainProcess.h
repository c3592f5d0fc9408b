#pragma once
// A brain run as a child process: a shell command whose standard input and output are pipes and whose
// standard error is discarded. Lines go in; lines come out, read without blocking beyond a time-out.
//
// The brain runs in a process group of its own, and whatever ends it (end, kill, the object's
// destruction, or killAll from a signal handler) kills that whole group, so helper processes it
// started go with it. Its exit is seen as soon as it happens, even while a child of it still holds
// its output open.
//
// Not safe to share between threads; separate objects may be used from separate threads. Starting a
// brain makes the program ignore SIGPIPE, so writing to a brain that has gone fails instead.
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace brain {

class BrainProcess {
public:
    // The longest line a brain may print, without its end; the protocol needs far less.
    static constexpr std::size_t MAX_LINE = 4096;

    BrainProcess() = default;
    ~BrainProcess();  // kills the group
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    // Runs command through /bin/sh (ending any brain this object ran before). False when it cannot be
    // started; a command that does not exist starts and then ends with status 127.
    bool start(const std::string& command);
    // Writes line and its end. False when the brain no longer reads (it has gone, or its input has
    // stayed full for seconds).
    bool send(const std::string& line);

    enum class Read {
        LINE,      // line holds the next line, without its end (a "\r" before it dropped)
        TIMEOUT,   // no whole line within the time
        CLOSED,    // the brain has gone (exited, or closed its output) and every line it wrote is read
        TOO_LONG,  // a line over MAX_LINE: its start is dropped, its rest skipped as it comes
    };
    // Waits up to timeoutMs (0: only what is there already). Lines written before the brain went are
    // still read, in order, before CLOSED; a last line without its end counts as a line then.
    Read readLine(std::string& line, int timeoutMs);

    // Asks the brain to end (END, then its input closed), waits up to waitMs for it to exit, then kills
    // what is left of its group.
    void end(int waitMs);
    // Kills the group at once and reaps the brain.
    void kill();
    // Started, and not yet ended by end or kill (it may have exited by itself).
    bool running() const { return pid_ > 0; }
    // After CLOSED: how the brain went, as "exit status 3", "killed by signal 11" or "closed its
    // output"; empty before.
    const std::string& howItWent() const { return gone_; }

    // Kills the group of every brain this program is running, and no brain starts after it. Safe in
    // a signal handler: a program that ends on a signal calls it so its brains end too (start holds
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT back on its thread while it spawns).
    static void killAll();

private:
    enum class Take { LINE, NONE, TOO_LONG };
    Take takeLine(std::string& line);
    void append(const char* bytes, std::size_t size);
    bool checkExit();  // true once the brain has exited (it stays a zombie until kill reaps it)
    bool waitExit(int waitMs);
    void closeOutput();

    pid_t pid_ = -1;      // also the group's id; reaped only after the group is killed
    int in_ = -1, out_ = -1;  // our ends: the brain's standard input and output
    int pidfd_ = -1;      // readable once the brain exits; -1 where the system has none
    bool exited_ = false;
    std::string gone_;
    std::string buffer_;      // read, not yet taken
    std::size_t head_ = 0;    // where the next line starts in buffer_
    std::size_t scanned_ = 0; // buffer_ up to here holds no line end after head_
    bool skipping_ = false;   // inside a line that was too long
};

}  // namespace brain
