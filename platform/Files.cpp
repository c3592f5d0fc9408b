#include "platform/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/WideText.h"

namespace platform {

std::string nativePath(const wchar_t* path) {
    std::string native = narrow(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

namespace {
std::string resourceFolder;
}  // namespace

bool trustedFolder(const std::string& folder) {
    struct stat status {};
    // stat follows links, so the owner and mode judged are those of the target.
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != getuid() && status.st_uid != 0) return false;
    return (status.st_mode & S_IWOTH) == 0;
}

std::optional<std::string> findResourceFolder(const std::string& workingDirectory,
                                              const std::vector<std::string>& programFolders) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The working directory wins without the ownership checks below. The error code keeps a failed
    // lookup from throwing.
    if (fs::is_directory(fs::path(workingDirectory) / "resources", ignored)) return std::string();
    for (const std::string& folder : programFolders) {
        if (folder.empty()) continue;
        // Judged where it really is: a link in a build tree leads to the sources.
        fs::path resources = fs::canonical(fs::path(folder) / "resources", ignored);
        if (ignored || !fs::is_directory(resources, ignored)) continue;
        // The parent counts too: whoever can write there could swap resources/ for another folder.
        if (!trustedFolder(resources.string()) || !trustedFolder(resources.parent_path().string())) continue;
        // Joining an empty name adds the '/' that locateResource relies on: "/opt/app" becomes
        // "/opt/app/", and "resources/a.png" is then read from "/opt/app/resources/a.png".
        return (fs::path(folder) / "").string();
    }
    return std::nullopt;
}

void useResourceFolder(std::string folder) { resourceFolder = std::move(folder); }

std::string locateResource(std::string native) {
    if (resourceFolder.empty() || native.rfind("resources/", 0) != 0) return native;
    return resourceFolder + native;
}

namespace {

// Owns the stream and closes it once, hence no copies.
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
        // Asking the descriptor leaves the read position alone; -1 means the query failed.
        struct stat status {};
        return fstat(fileno(file), &status) == 0 ? status.st_size : -1;
    }

private:
    std::FILE* file;
};

}  // namespace

Files::Files(std::string root) : base(std::move(root)) {}

std::string Files::resolve(const wchar_t* path) const {
    std::string native = nativePath(path);
    std::string located = locateResource(native);
    // A changed path means the resource folder took it, and the root is then left out; anything
    // else goes below the root.
    return located != native ? located : base + native;
}

std::unique_ptr<File> Files::open(const wchar_t* path) {
    std::string native = resolve(path);
    struct stat status {};
    if (stat(native.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return nullptr;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) return nullptr;
    return std::make_unique<PosixFile>(file);
}

bool Files::list(const wchar_t* directory, std::vector<DirectoryEntry>& entries) {
    std::string native = resolve(directory);
    DIR* dir = opendir(native.empty() ? "." : native.c_str());
    if (!dir) return false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Some file systems leave the type open: ask for it then.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            isDirectory = stat((native + "/" + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        entries.push_back({widen(name), isDirectory});
    }
    closedir(dir);
    return true;
}

bool Files::appendLine(const wchar_t* path, const wchar_t* text) {
    std::FILE* file = std::fopen(resolve(path).c_str(), "a");
    if (!file) return false;
    std::string line = narrow(text);
    line += '\n';
    bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    written = std::fflush(file) == 0 && written;
    std::fclose(file);
    return written;
}

namespace {
Files workingDirectory;
Files* current = &workingDirectory;
}  // namespace

Files& files() { return *current; }
void useFiles(Files* installed) { current = installed ? installed : &workingDirectory; }

}  // namespace platform
