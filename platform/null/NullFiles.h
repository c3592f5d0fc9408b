#pragma once
// Headless files for tests: the real POSIX files, rooted in a fresh temporary folder that goes away
// with the object.
#include <string_view>

#include "platform/Files.h"

namespace platform {

class NullFiles : public Files {
public:
    NullFiles();
    ~NullFiles() override;

    // Writes a file below the root (folders created as needed), by the system's kind of path.
    bool write(const wchar_t* path, std::string_view bytes);
    // Makes a folder below the root.
    bool makeDirectory(const wchar_t* path);
};

}  // namespace platform
