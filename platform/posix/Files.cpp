// Files.h over POSIX: the resource folders found and layered, files opened, folders listed and lines
// appended below a root, and the files in use.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/services/text/WideText.h"

namespace platform {

std::string nativePath(const wchar_t* path) {
    std::string native = narrow(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

namespace {
std::vector<std::string> resourceFolders;

bool belowResources(const std::string& native) { return native.rfind("resources/", 0) == 0; }
}  // namespace

bool trustedFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // A page's files are its own, in its memory: nobody else can write them.
    struct stat present {};
    return stat(folder.c_str(), &present) == 0 && S_ISDIR(present.st_mode);
#else
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != getuid() && status.st_uid != 0) return false;
    return (status.st_mode & S_IWOTH) == 0;
#endif
}

bool trustedResources(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code failed;
    // Judged where it really is: a link in a build tree leads to the sources.
    const fs::path resources = fs::canonical(fs::path(folder) / "resources", failed);
    if (failed || !fs::is_directory(resources, failed)) return false;
    return trustedFolder(resources.string()) && trustedFolder(resources.parent_path().string());
}

std::vector<std::string> findResourceFolders(const std::string& workingDirectory,
                                             const std::vector<std::string>& programFolders) {
    std::vector<std::string> found;
    if (trustedResources(workingDirectory)) found.emplace_back();
    for (const std::string& folder : programFolders) {
        if (folder.empty() || !trustedResources(folder)) continue;
        std::string layer = (std::filesystem::path(folder) / "").string();
        if (std::find(found.begin(), found.end(), layer) == found.end()) found.push_back(std::move(layer));
    }
    return found;
}

std::optional<std::string> findResourceFolder(const std::string& workingDirectory,
                                              const std::vector<std::string>& programFolders) {
    std::vector<std::string> layers = findResourceFolders(workingDirectory, programFolders);
    if (layers.empty()) return std::nullopt;
    return layers.front();
}

void useResourceFolders(std::vector<std::string> folders) { resourceFolders = std::move(folders); }
void useResourceFolder(std::string folder) { useResourceFolders({std::move(folder)}); }

std::vector<std::string> resourceLayers(const std::string& native) {
    if (resourceFolders.empty() || !belowResources(native)) return {native};
    std::vector<std::string> places;
    for (const std::string& folder : resourceFolders) places.push_back(folder + native);
    return places;
}

std::string locateResource(std::string native) {
    if (resourceFolders.empty() || !belowResources(native)) return native;
    for (const std::string& folder : resourceFolders) {
        std::string place = folder + native;
        if (access(place.empty() ? "." : place.c_str(), F_OK) == 0) return place;
    }
    return resourceFolders.front() + native;
}

namespace {

class PosixFile : public File {
public:
    explicit PosixFile(std::FILE* f) : file(f) {}
    ~PosixFile() override { std::fclose(file); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::size_t read(void* buffer, std::size_t bytes) override { return std::fread(buffer, 1, bytes, file); }

    bool seek(std::int64_t offset, SeekFrom from) override {
        int whence = from == SeekFrom::begin ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
        return fseeko(file, static_cast<off_t>(offset), whence) == 0;
    }

    std::int64_t position() override { return ftello(file); }

    std::int64_t size() override {
        struct stat status {};
        return fstat(fileno(file), &status) == 0 ? status.st_size : -1;
    }

private:
    std::FILE* file;
};

}  // namespace

std::unique_ptr<File> openRegularFile(const std::string& native) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for good.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixFile>(file);
}

Files::Files(std::string root) : base(std::move(root)) {}

std::string Files::resolve(const wchar_t* path) const {
    std::string native = nativePath(path);
    std::string located = locateResource(native);
    return located != native ? located : base + native;
}

std::unique_ptr<File> Files::open(const wchar_t* path) {
    return openRegularFile(resolve(path));
}

bool Files::list(const wchar_t* directory, std::vector<DirectoryEntry>& entries) {
    // A folder below resources/ is what all the layers hold together, the first layer's entry of a
    // name standing for the others.
    const std::string native = nativePath(directory);
    bool listed = false;
    for (const std::string& place : resourceLayers(native)) {
        std::vector<DirectoryEntry> layer;
        // The working directory's layer, like any path outside resources/, is below the root.
        if (!listOne(place == native ? base + native : place, layer)) continue;
        listed = true;
        for (DirectoryEntry& entry : layer) {
            const bool known = std::any_of(entries.begin(), entries.end(),
                                           [&](const DirectoryEntry& e) { return e.name == entry.name; });
            if (!known) entries.push_back(std::move(entry));
        }
    }
    return listed;
}

bool Files::listOne(const std::string& native, std::vector<DirectoryEntry>& entries) {
    DIR* dir = opendir(native.empty() ? "." : native.c_str());
    if (!dir) return false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A name that is not UTF-8 has no wide form that leads back to it: it could not be opened.
        std::wstring wide = widen(name);
        if (narrow(wide) != name) continue;
        // Some file systems leave the type open, and a link may lead anywhere: ask for it then.
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat status {};
            const std::string at = (native.empty() ? "" : native + "/") + name;
            type = stat(at.c_str(), &status) != 0 ? DT_UNKNOWN
                   : S_ISDIR(status.st_mode)      ? DT_DIR
                   : S_ISREG(status.st_mode)      ? DT_REG
                                                  : DT_UNKNOWN;
        }
        // FIFOs, sockets, devices and broken links are nothing the program can read.
        if (type != DT_DIR && type != DT_REG) continue;
        entries.push_back({std::move(wide), type == DT_DIR});
    }
    closedir(dir);
    return true;
}

bool Files::appendLine(const wchar_t* path, const wchar_t* text) {
    return appendLogLine(resolve(path), narrow(text)).empty();
}

std::string appendLogLine(const std::string& native, const std::string& line) {
    // Never waits either: a log that is a FIFO nobody reads fails at once.
    const int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == ELOOP ? "it is a link, which a log never follows" : std::strerror(errno);
    struct stat status {};
    const char* refused = fstat(fd, &status) != 0   ? "it cannot be examined"
                          : !S_ISREG(status.st_mode) ? "it is not a regular file"
                          : status.st_uid != geteuid() ? "another user owns it"
                          : status.st_nlink != 1       ? "it has another name (a hard link)"
                                                       : nullptr;
    if (refused) {
        ::close(fd);
        return refused;
    }
    const std::string text = line + '\n';
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int saved = errno;
    if (::close(fd) != 0 && written) return std::strerror(errno);
    return written ? std::string() : std::strerror(saved);
}

namespace {
Files workingDirectory;
Files* current = &workingDirectory;
}  // namespace

Files& files() { return *current; }
void useFiles(Files* installed) { current = installed ? installed : &workingDirectory; }

}  // namespace platform
