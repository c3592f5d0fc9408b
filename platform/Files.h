#pragma once
// Files: the system names them the Windows way, relative to the working directory
// ("resources\audio\Gong.xwma"); this layer maps '\' to '/' and the text to UTF-8.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// "resources\audio\x" -> "resources/audio/x", as UTF-8.
std::string nativePath(const wchar_t* path);

// Where the program's run-time data (the folder `resources`) is, in layers searched in order: "" when
// the working directory has it; then each of `programFolders` (the program's own folders first, the
// framework's installed ones after them) whose resources/ exists and can be changed by nobody but its
// owner (us or root): neither resources/ nor the folder holding it may be writable by others or owned
// by another user. Each with a trailing '/'; empty when none qualifies.
std::vector<std::string> findResourceFolders(const std::string& workingDirectory,
                                             const std::vector<std::string>& programFolders);
// The first of those layers; nothing when none qualifies.
std::optional<std::string> findResourceFolder(const std::string& workingDirectory,
                                              const std::vector<std::string>& programFolders);
// A folder only we (or root) can change: owned by us or root and not writable by others.
bool trustedFolder(const std::string& folder);
// From now on paths below resources/ are read from these folders, the first that has a file giving it
// ("": the working directory; none: the working directory alone).
void useResourceFolders(std::vector<std::string> folders);
// The same with one folder.
void useResourceFolder(std::string folder);
// A native path as it is read: one below resources/ from the first layer that has it (the first
// layer's when none has).
std::string locateResource(std::string native);
// Every layer's place of a native path below resources/, in the order they are searched (the path
// alone for any other).
std::vector<std::string> resourceLayers(const std::string& native);

enum class SeekFrom { begin, current, end };

// A file open for reading.
class File {
public:
    virtual ~File() = default;
    // Reads up to `bytes` into `buffer`; the count read, short at the end of the file.
    virtual std::size_t read(void* buffer, std::size_t bytes) = 0;
    // False when the position would fall outside what the platform allows (before the start).
    virtual bool seek(std::int64_t offset, SeekFrom from) = 0;
    virtual std::int64_t position() = 0;
    virtual std::int64_t size() = 0;
};

// Opens a native path for reading if it is a regular file, without ever waiting (a FIFO or a device
// would); null otherwise.
std::unique_ptr<File> openRegularFile(const std::string& native);

struct DirectoryEntry {
    std::wstring name;
    bool directory = false;
};

// POSIX files below a root folder: the working directory unless another root is given.
class Files {
public:
    // `root` is put in front of every path; empty for the working directory.
    explicit Files(std::string root = {});
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    virtual ~Files() = default;

    // Null when the file is missing, unreadable or not a regular file (a folder, a FIFO, a device).
    virtual std::unique_ptr<File> open(const wchar_t* path);
    // The folders and regular files of a directory in the order the platform finds them ("." and ".."
    // left out, and names that are not UTF-8); false when the directory cannot be read.
    virtual bool list(const wchar_t* directory, std::vector<DirectoryEntry>& entries);
    // Appends the text and a line end (UTF-8), created if missing, flushed and closed; false when the
    // file cannot be opened.
    virtual bool appendLine(const wchar_t* path, const wchar_t* text);

    // Where a system path lives on this machine.
    std::string resolve(const wchar_t* path) const;
    const std::string& root() const { return base; }

private:
    // One folder's entries, appended.
    bool listOne(const std::string& native, std::vector<DirectoryEntry>& entries);

    std::string base;
};

// The files in use: the working directory's unless a test installs others (not owned); null returns to
// the working directory's.
Files& files();
void useFiles(Files* installed);

}  // namespace platform
