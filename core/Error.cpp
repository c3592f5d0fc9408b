#include "core/Error.h"

#include <cstdio>
#include <cwchar>
#include <type_traits>
#include <vector>

#include "core/Utf8.h"
#include "core/WindowAddress.h"
#include "core/iWindow.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

// The bounded copy behind stringCopy and stringFromNarrow: the terminator at n goes first, then
// characters until the source's terminator has been copied or n characters are written.
template <typename Char>
wchar_t* copyBounded(wchar_t* destination, const Char* source, int n) {
    destination[n] = L'\0';
    while (n-- > 0)
        if ((*destination++ = static_cast<std::make_unsigned_t<Char>>(*source++)) == L'\0') break;
    return destination;
}

}  // namespace

void error(const wchar_t* text, const wchar_t* extra) {
    int n = stringLength(text) + (extra ? stringLength(extra) : 0);
    std::vector<wchar_t> buffer(n + 1);
    stringCopy(buffer.data(), text, n);
    if (extra) stringAppend(buffer.data(), extra, n);
    // The log comes first: a program killed while a box waits has still said what went wrong.
    logError(buffer.data());
    std::string line = toUtf8(buffer.data());
    std::fprintf(stderr, "%s\n", line.c_str());
}

void errorBox(const wchar_t* text) {
    error(text);
    if (iWindow* window = WindowAddress()) window->showError(text);
}

void logError(const wchar_t* text) {
    const std::string why = platform::appendLogLine("error.log", toUtf8(text));
    if (why.empty()) return;
    // Reporting must never fail; the report itself still reaches standard error.
    static bool told = false;
    if (!told) std::fprintf(stderr, "velmora: cannot write error.log: %s\n", why.c_str());
    told = true;
}

int stringLength(const wchar_t* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

wchar_t* stringCopy(wchar_t* destination, const wchar_t* source, int n) {
    return copyBounded(destination, source, n);
}

wchar_t* stringAppend(wchar_t* destination, const wchar_t* source, int n) {
    destination[n] = L'\0';
    wchar_t* end = destination;
    while (n > 0 && *end) {
        ++end;
        --n;
    }
    stringCopy(end, source, n);
    return destination;
}

// Each byte, read as unsigned, becomes the character with the same code.
wchar_t* stringFromNarrow(wchar_t* destination, const char* source, int n) {
    return copyBounded(destination, source, n);
}

wchar_t* formatInt(wchar_t* destination, int value) {
    // 11 characters cover every int ("-2147483648") and the 12th is the terminator.
    std::swprintf(destination, 12, L"%d", value);
    return destination;
}

int formatTriple(wchar_t* destination, int a, int b, int c) {
    wchar_t number[12];
    stringCopy(destination, formatInt(number, a), 10);
    stringAppend(destination, L", ", 12);
    stringAppend(destination, formatInt(number, b), 22);
    stringAppend(destination, L", ", 24);
    stringAppend(destination, formatInt(number, c), 34);
    return 0;
}

int formatCount(wchar_t* destination, int n, const wchar_t* text) {
    wchar_t number[12];
    stringCopy(destination, L" ", 1);
    stringAppend(destination, formatInt(number, n), 11);
    stringAppend(destination, text, stringLength(text) + 11);
    return 0;
}

wchar_t* pathJoin(wchar_t* destination, const wchar_t* directory, const wchar_t* file, int n) {
    stringCopy(destination, directory, n);
    stringAppend(destination, L"\\", n);
    stringAppend(destination, file, n);
    return destination;
}

std::uint32_t now() { return platform::clock().milliseconds(); }
