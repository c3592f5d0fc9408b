#pragma once
// Error reporting and the bounded wide-string helpers every component uses.
#include <cstdint>

// Appends the text to "error.log" and writes it to standard error. No message box: most reports come
// from a frame and would otherwise stop the program every frame until a person answers.
void error(const wchar_t* text, const wchar_t* extra = nullptr);
// For a failure a person must read before the program goes on (start-up cannot continue): reported as
// error() does, then shown in a message box through the window, when one exists, until it is closed.
void errorBox(const wchar_t* text);
// Appends the text as one line to "error.log" (UTF-8). A link or another user's file in its place is
// not written to (a working directory others can write, as /tmp, may hold one planted); when the log
// cannot be written that is said once on standard error, where every report goes anyway.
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
