#pragma once
// The line that follows a failure to load a file, naming the file as it lies on disk:
// "  file: resources/audio/x.xwma".
#include <string>

#include "core/Error.h"

inline void reportFile(const wchar_t* path) {
    std::wstring shown = path ? path : L"";
    for (wchar_t& c : shown)
        if (c == L'\\') c = L'/';
    error(L"  file: ", shown.c_str());
}
