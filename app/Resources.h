#pragma once
// Finds the program's resources/ and reads images and sounds from there: the working directory's first,
// then where this program's own files are. Says once on the error stream when there is none.
#include <string>
#include <vector>

// The folders of this program's own files, in the order they are searched: beside the executable, the
// build tree that made it, the install prefix's share/velmora (of the executable and of the library
// holding this code).
std::vector<std::string> programFolders();

// Installs the folder found; false (after saying which folders were looked in) when there is none.
bool findResources();
