/*
 * Makes a fresh folder with mkdtemp, gives its path to the base class as the root, and sends both
 * writers through resolve before they touch the disk.
 */
#include "platform/null/NullFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

namespace {
std::string makeTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-files-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so the finished name is read from there.
    if (!mkdtemp(pattern.data())) return {};
    return pattern + "/";
}
}  // namespace

NullFiles::NullFiles() : Files(makeTemporaryRoot()) {}

NullFiles::~NullFiles() {
    std::error_code ignored;
    if (!root().empty()) std::filesystem::remove_all(root(), ignored);
}

bool NullFiles::write(const wchar_t* path, std::string_view bytes) {
    std::filesystem::path target = resolve(path);
    std::error_code failed;
    std::filesystem::create_directories(target.parent_path(), failed);
    // A folder that could not be made shows here as a failed open.
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool NullFiles::makeDirectory(const wchar_t* path) {
    std::error_code failed;
    std::filesystem::create_directories(resolve(path), failed);
    return !failed;
}

}  // namespace platform
