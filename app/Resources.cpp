#include "app/Resources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// The file this code was loaded from: the executable, or the shared library when it is one.
fs::path thisModule() {
    // Looks up the module containing programFolders, which lives in the same binary as this code.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&programFolders), &info) == 0 || !info.dli_fname) return {};
    std::error_code ignored;
    return fs::canonical(info.dli_fname, ignored);
}

// Normalises the path before comparing, so two spellings of one folder are listed once and the
// first position counts.
void add(std::vector<std::string>& folders, const fs::path& folder) {
    if (folder.empty()) return;
    std::string text = folder.lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), text) == folders.end()) folders.push_back(text);
}

}  // namespace

std::vector<std::string> programFolders(const std::vector<std::string>& added) {
    std::error_code ignored;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ignored);
    std::vector<std::string> folders;
    add(folders, executable.parent_path());
    for (const std::string& folder : added) add(folders, fs::absolute(folder, ignored));
#ifdef VELMORA_BUILD_TREE
    add(folders, VELMORA_BUILD_TREE);
#endif
    for (const fs::path& file : {executable, thisModule()})
        if (!file.empty()) add(folders, file.parent_path().parent_path() / "share" / "velmora");
    return folders;
}

bool findResources(const std::vector<std::string>& added) {
    std::error_code ignored;
    const std::vector<std::string> folders = programFolders(added);
    std::vector<std::string> found = platform::findResourceFolders(fs::current_path(ignored).string(), folders);
    const bool any = !found.empty();
    platform::useResourceFolders(std::move(found));
    if (any) return true;
    std::string looked = "the working directory";
    for (const std::string& folder : folders) looked += ", " + folder;
    std::fprintf(stderr, "no resources/ folder found (looked in %s); images and sounds will be missing\n",
                 looked.c_str());
    return false;
}
