#pragma once
// A fresh temporary working directory for one test, so error.log and any files hold only its own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class ScratchDirectory {
public:
    ScratchDirectory() : home(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path = pattern;
            std::filesystem::current_path(path);
        }
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(home);
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& where() const { return path; }
    // The lines of error.log in the working directory, oldest first.
    static std::vector<std::string> errors() {
        std::vector<std::string> lines;
        std::ifstream in("error.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Copies a file of the source tree to the same place under the working directory.
    static void copyIn(const std::filesystem::path& sourceTree, const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(sourceTree / file, file);
    }

private:
    std::filesystem::path home, path;
};

}  // namespace testsupport
