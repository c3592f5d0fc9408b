#include "game/brain/BrainProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace brain {
namespace {

constexpr int SEND_TIMEOUT_MS = 5000;  // a brain that reads nothing for this long has stopped reading
constexpr int EXIT_CHECK_MS = 10;      // without a pidfd, how often a wait looks for the brain's exit
constexpr int EXIT_GRACE_MS = 100;     // between a brain's output closing and its exit
constexpr std::size_t CHUNK = 65536;   // a pipe's worth

// The groups of the running brains, for killAll; a slot is 0 when free. Lock-free, so a signal
// handler may read it.
constexpr int MAX_GROUPS = 512;
std::atomic<pid_t> groups[MAX_GROUPS];
// Brains being started, not yet in groups; once killAll has begun, none is started.
std::atomic<int> starting{0};
std::atomic<bool> ending{false};
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void addGroup(pid_t pgid) {
    for (std::atomic<pid_t>& slot : groups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pgid)) return;
    }
}

void removeGroup(pid_t pgid) {
    for (std::atomic<pid_t>& slot : groups) {
        pid_t mine = pgid;
        if (slot.compare_exchange_strong(mine, 0)) return;
    }
}

int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#endif
    (void)pid;
    return -1;
}

int msLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

BrainProcess::~BrainProcess() { kill(); }

void BrainProcess::killAll() {
    ending = true;
    auto killGroups = [] {
        for (std::atomic<pid_t>& slot : groups) {
            const pid_t pgid = slot.load();
            if (pgid > 0) ::kill(-pgid, SIGKILL);
        }
    };
    killGroups();
    // A brain started on another thread just now is in its group within moments (that thread
    // holds the ending signals back meanwhile, so this never waits for itself).
    for (int wait = 0; wait < 1000 && starting > 0; ++wait) {
        const timespec millisecond{0, 1000000};
        nanosleep(&millisecond, nullptr);
    }
    killGroups();
}

bool BrainProcess::start(const std::string& command) {
    kill();
    std::signal(SIGPIPE, SIG_IGN);  // a brain that has gone must not take us with it
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    // A group of its own, and the signals we ignore or block back to normal for it.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    for (int s : ENDING_SIGNALS) sigaddset(&defaults, s);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string script = "exec " + command;
    const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
    pid_t pid = -1;
    // From the spawn until the group is known, a signal that ends the program must wait, or its
    // handler's killAll could miss this brain.
    sigset_t held, before;
    sigemptyset(&held);
    for (int s : ENDING_SIGNALS) sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    ++starting;
    int failed = ending ? ECANCELED : posix_spawn(&pid, "/bin/sh", &files, &attributes, const_cast<char**>(argv), environ);
    if (failed == 0) addGroup(pid);
    --starting;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    close(toChild[0]);
    close(fromChild[1]);
    if (failed != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return false;
    }
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    pidfd_ = openPidfd(pid_);
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
    fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    exited_ = skipping_ = false;
    gone_.clear();
    buffer_.clear();
    head_ = scanned_ = 0;
    return true;
}

bool BrainProcess::send(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(SEND_TIMEOUT_MS);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && msLeft(deadline) > 0 && !checkExit()) {
            pollfd fd{in_, POLLOUT, 0};
            poll(&fd, 1, std::min(msLeft(deadline), EXIT_CHECK_MS * 10));
            continue;
        }
        return false;
    }
    return true;
}

bool BrainProcess::checkExit() {
    if (exited_ || pid_ <= 0) return exited_;
    siginfo_t info{};
    // WNOWAIT: the brain stays a zombie, so its id (the group's) is not given to another process
    // before its group is killed.
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_)
        return false;
    exited_ = true;
    gone_ = info.si_code == CLD_EXITED ? "exit status " + std::to_string(info.si_status)
                                       : std::string("killed by signal ") + std::to_string(info.si_status);
    return true;
}

void BrainProcess::append(const char* bytes, std::size_t size) {
    if (skipping_) {  // the rest of a line that was too long: dropped up to its end
        const void* end = std::memchr(bytes, '\n', size);
        if (!end) return;
        skipping_ = false;
        const std::size_t skipped = static_cast<std::size_t>(static_cast<const char*>(end) - bytes) + 1;
        bytes += skipped;
        size -= skipped;
    }
    if (head_ > 0) {  // what was taken goes; what is left is less than a line
        buffer_.erase(0, head_);
        scanned_ -= head_;
        head_ = 0;
    }
    buffer_.append(bytes, size);
}

BrainProcess::Take BrainProcess::takeLine(std::string& line) {
    const void* found = std::memchr(buffer_.data() + scanned_, '\n', buffer_.size() - scanned_);
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data()) : buffer_.size();
    if (end - head_ > MAX_LINE) {
        if (found) head_ = scanned_ = end + 1;
        else {
            buffer_.clear();
            head_ = scanned_ = 0;
            skipping_ = true;
        }
        return Take::TOO_LONG;
    }
    if (!found) {
        scanned_ = buffer_.size();
        return Take::NONE;
    }
    line.assign(buffer_, head_, end - head_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    head_ = scanned_ = end + 1;
    return Take::LINE;
}

void BrainProcess::closeOutput() {
    if (out_ >= 0) close(out_);
    out_ = -1;
    if (head_ < buffer_.size() && !skipping_) append("\n", 1);  // a last line without its end still counts
}

BrainProcess::Read BrainProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    while (true) {
        const Take taken = takeLine(line);
        if (taken == Take::LINE) return Read::LINE;
        if (taken == Take::TOO_LONG) return Read::TOO_LONG;
        if (out_ < 0) {
            // A brain's output closes as it exits, a moment before it can be waited for.
            if (gone_.empty() && !waitExit(EXIT_GRACE_MS)) gone_ = "closed its output";
            return Read::CLOSED;
        }
        // Once the brain has exited, what is in the pipe is all it wrote, whoever else holds the pipe.
        const bool exited = checkExit();
        const int left = msLeft(deadline);
        pollfd fds[2] = {{out_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
        const int wait = exited ? 0 : pidfd_ >= 0 ? left : std::min(left, EXIT_CHECK_MS);
        const int ready = poll(fds, pidfd_ >= 0 && !exited ? 2 : 1, wait);
        if (ready < 0 && errno != EINTR) {
            closeOutput();
            continue;
        }
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char chunk[CHUNK];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n > 0) append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR)) closeOutput();
            continue;
        }
        if (exited) {
            closeOutput();
            continue;
        }
        if (ready == 0 && left == 0) return Read::TIMEOUT;
    }
}

void BrainProcess::end(int waitMs) {
    if (pid_ <= 0) return;
    send("END");
    if (in_ >= 0) close(in_);
    in_ = -1;
    waitExit(waitMs);
    kill();
}

bool BrainProcess::waitExit(int waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!checkExit() && msLeft(deadline) > 0) {
        pollfd fd{pidfd_, POLLIN, 0};
        if (pidfd_ >= 0) poll(&fd, 1, msLeft(deadline));
        else usleep(EXIT_CHECK_MS * 1000 / 5);
    }
    return exited_;
}

void BrainProcess::kill() {
    for (int* fd : {&in_, &out_, &pidfd_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);  // the group, whether or not the brain itself is still there
        ::kill(pid_, SIGKILL);   // and the brain, should it have left its group
        removeGroup(pid_);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    exited_ = false;
}

}  // namespace brain
