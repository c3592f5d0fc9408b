#pragma once
// Error reporting and the bounded wide-string helpers every component uses.
#include <cstdint>

// Shows the text through the window (when one exists), then appends it to "error.log".
void error(const wchar_t* text, const wchar_t* extra = nullptr);
// Appends the text as one line to "error.log" (UTF-8), flushed; skipped when it cannot be opened.
void logError(const wchar_t* text);

int stringLength(const wchar_t* text);
// n is the capacity not counting the terminator; destination needs n + 1 characters.
wchar_t* stringCopy(wchar_t* destination, const wchar_t* source, int n);
wchar_t* stringAppend(wchar_t* destination, const wchar_t* source, int n);
wchar_t* stringFromNarrow(wchar_t* destination, const char* source, int n);

wchar_t* formatInt(wchar_t* destination, int value);
// "a, b, c"; destination needs 35 characters.
int formatTriple(wchar_t* destination, int a, int b, int c);
// " " + n + text.
int formatCount(wchar_t* destination, int n, const wchar_t* text);
// directory + "\" + file.
wchar_t* pathJoin(wchar_t* destination, const wchar_t* directory, const wchar_t* file, int n);

// Milliseconds of the platform clock; wraps after 2^32 ms.
std::uint32_t now();
