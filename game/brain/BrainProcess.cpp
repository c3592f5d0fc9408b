/*
 * Runs a command as a child process and exchanges text lines with it over two pipes. start forks
 * and keeps the parent's pipe ends, send writes whole lines, and readLine gathers output in
 * buffer_ until a line is complete or time runs out. end asks the child to leave before falling
 * back on kill, which also serves start and the destructor. A value of -1 in pid_, in_ or out_
 * means there is nothing to release, so kill and end can be called repeatedly.
 */
#include "game/brain/BrainProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brain {

BrainProcess::~BrainProcess() { kill(); }

bool BrainProcess::start(const std::string& command) {
    kill();
    std::signal(SIGPIPE, SIG_IGN);  // a brain that has gone must not take us with it
    const std::string script = "exec " + command;  // made before fork: the child only calls exec
    int toChild[2], fromChild[2];
    // Close-on-exec leaves the child only the copies made by dup2. Otherwise it would hold the
    // write end of its own input and not see it close.
    if (pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        setpgid(0, 0);  // its own group, so killing it takes its children too
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Done in both parent and child, so the group exists before kill needs it, whichever runs
    // first.
    setpgid(pid, pid);
    // The parent must drop the child's ends, or reading would not report the end of output after
    // the child exits.
    close(toChild[0]);
    close(fromChild[1]);
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    buffer_.clear();
    return true;
}

bool BrainProcess::send(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    std::size_t done = 0;
    // A pipe may take only part of the text, so writing resumes at done.
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

BrainProcess::Read BrainProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Buffered lines come first, so they are delivered even with a zero time-out or after the
        // output has closed.
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer_.erase(0, end + 1);
            return Read::LINE;
        }
        if (out_ < 0) return Read::CLOSED;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // On a time-out an incomplete line stays in buffer_ for the next call.
        if (left.count() <= 0) return Read::TIMEOUT;
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline check above decides
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            close(out_);
            out_ = -1;
            if (!buffer_.empty()) buffer_ += '\n';  // a last line without its end still counts
        }
    }
}

void BrainProcess::end(int waitMs) {
    if (pid_ <= 0) return;
    send("END");
    if (in_ >= 0) close(in_);
    in_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has been reaped and its id may be reused, so kill must not signal it.
            pid_ = -1;
            break;
        }
        usleep(2000);
    }
    kill();
}

void BrainProcess::kill() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    in_ = out_ = -1;
    // The whole group is signalled, then the child itself; waiting afterwards leaves no zombie.
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

}  // namespace brain
