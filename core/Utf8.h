#pragma once
// Wide text to UTF-8 bytes, for the log and anything else written to files.
#include <string>

// ASCII stays one byte each; other characters become their UTF-8 sequence. A pair of UTF-16
// surrogates is joined into one character; a lone surrogate or a value beyond U+10FFFF becomes
// U+FFFD so the output is always valid UTF-8.
std::string toUtf8(const wchar_t* text);
