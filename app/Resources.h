#pragma once
// Finds the program's resources/ folders and reads images and sounds from them in layers: a file is
// read from the first that has it. The working directory's first, then the program's own folders,
// then the framework's installed ones, so a program's resources/ need hold only its own files. Says
// once on the error stream when there is none.
#include <string>
#include <vector>

// The folders holding a resources/, in the order they are searched: beside the executable, the folders
// the program adds (`added`), then the framework's: the build tree that made it, the install prefix's
// share/velmora (of the executable and of the library holding this code).
std::vector<std::string> programFolders(const std::vector<std::string>& added = {});

// Installs the layers found; false (after saying which folders were looked in) when there is none.
bool findResources(const std::vector<std::string>& added = {});
