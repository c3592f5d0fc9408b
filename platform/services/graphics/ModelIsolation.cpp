// Model files are outside input, and the importer is a large parser that a damaged file can crash:
// on Linux it runs in a forked child, which sends the triangles back through a pipe. The parent checks
// what comes back as it would check any file.
#include "platform/services/graphics/ModelReading.h"

#include "platform/services/text/WideText.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

bool readModel(const wchar_t* path, ModelData& out, std::string& reason) { return readModelInProcess(path, out, reason); }

#else

namespace {

constexpr int importSeconds = 30;
// Far more than the largest model sent back (21845 triangles of 96 bytes, its materials' names).
constexpr std::size_t maxReplyBytes = std::size_t{16} << 20;

void put(std::string& to, const void* data, std::size_t bytes) { to.append(static_cast<const char*>(data), bytes); }
void putCount(std::string& to, std::size_t n) {
    const auto v = static_cast<std::uint32_t>(n);
    put(to, &v, sizeof v);
}

std::string reply(bool read, const ModelData& data, const std::string& reason) {
    std::string r;
    r.push_back(read ? 1 : 0);
    if (!read) {
        putCount(r, reason.size());
        r += reason;
        return r;
    }
    putCount(r, data.materials.size());
    for (const ModelMaterial& m : data.materials) {
        put(r, m.colour, sizeof m.colour);
        const std::string texture = narrow(m.texture);
        putCount(r, texture.size());
        r += texture;
    }
    putCount(r, data.triangleMaterials.size());
    put(r, data.triangleMaterials.data(), data.triangleMaterials.size() * sizeof(int));
    put(r, data.vertices.data(), data.vertices.size() * sizeof(ModelVertex));
    return r;
}

class Reader {
public:
    explicit Reader(const std::string& s) : bytes(s) {}
    bool take(void* to, std::size_t n) {
        if (bytes.size() - at < n) return false;
        std::memcpy(to, bytes.data() + at, n);
        at += n;
        return true;
    }
    bool count(std::size_t& n, std::size_t most) {
        std::uint32_t v = 0;
        if (!take(&v, sizeof v) || v > most) return false;
        n = v;
        return true;
    }
    bool text(std::string& to) {
        std::size_t n = 0;
        if (!count(n, bytes.size() - at)) return false;
        to.assign(bytes.data() + at, n);
        at += n;
        return true;
    }
    bool finished() const { return at == bytes.size(); }

private:
    const std::string& bytes;
    std::size_t at = 0;
};

// What the child sent, checked as outside input: the counts agree and every number is in range.
bool fromReply(const std::string& bytes, ModelData& out, std::string& reason) {
    Reader r(bytes);
    char read = 0;
    if (!r.take(&read, 1)) return false;
    if (!read) return r.text(reason) && r.finished() && !reason.empty();
    std::size_t materials = 0, triangles = 0;
    if (!r.count(materials, 65536)) return false;
    out.materials.resize(materials);
    for (ModelMaterial& m : out.materials) {
        std::string texture;
        if (!r.take(m.colour, sizeof m.colour) || !r.text(texture)) return false;
        for (float c : m.colour)
            if (!(c >= 0 && c <= 1)) return false;
        m.texture = widen(texture);
    }
    if (!r.count(triangles, maxModelTriangles) || triangles == 0) return false;
    out.triangleMaterials.resize(triangles);
    out.vertices.resize(triangles * 3);
    if (!r.take(out.triangleMaterials.data(), triangles * sizeof(int)) ||
        !r.take(out.vertices.data(), out.vertices.size() * sizeof(ModelVertex)) || !r.finished())
        return false;
    for (int m : out.triangleMaterials)
        if (m < 0 || static_cast<std::size_t>(m) >= materials) return false;
    return true;
}

void writeAll(int fd, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

// Reads until the child closes its end; false when the time runs out or it sends too much.
bool readAll(int fd, std::string& bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(importSeconds);
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;  // the end (or a broken pipe: what came is checked)
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxReplyBytes) return false;
    }
}

}  // namespace

bool readModel(const wchar_t* path, ModelData& out, std::string& reason) {
    out = {};
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return readModelInProcess(path, out, reason);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return readModelInProcess(path, out, reason);
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ModelData data;
        std::string why;
        const bool read = readModelInProcess(path, data, why);
        writeAll(pipeEnds[1], reply(read, data, why));
        ::_exit(0);  // nothing of the parent's runs here: no handlers, no destructors
    }
    ::close(pipeEnds[1]);
    std::string bytes;
    const bool whole = readAll(pipeEnds[0], bytes);
    ::close(pipeEnds[0]);
    if (!whole) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole) {
        reason = "the importer did not finish within " + std::to_string(importSeconds) + " s";
        return false;
    }
    // A crash ends the child by its signal, or under a sanitizer by the sanitizer's exit.
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) {
        reason = WIFSIGNALED(status) ? "the importer crashed on it (signal " + std::to_string(WTERMSIG(status)) + ")"
                                     : "the importer crashed on it (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        return false;
    }
    if (!fromReply(bytes, out, reason)) {
        out = {};
        if (reason.empty()) reason = "the importer ended without an answer";
        return false;
    }
    return !out.triangleMaterials.empty();
}

#endif

}  // namespace platform
