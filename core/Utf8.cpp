/*
 * Encodes wide text as UTF-8 in one pass: toUtf8() turns each unit, or surrogate pair, into a code
 * point and append() writes its bytes.
 */
#include "core/Utf8.h"

#include <type_traits>

namespace {

constexpr char32_t replacement = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Expects a valid code point, which toUtf8() ensures. U+20AC takes the three-byte branch and
// becomes E2 82 AC.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string toUtf8(const wchar_t* text) {
    std::string out;
    for (const wchar_t* p = text; *p; ++p) {
        // wchar_t may be signed: read it as an unsigned code.
        char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p));
        if (isHighSurrogate(c)) {
            // At the end of the text this reads the terminator, which is no low surrogate, so the
            // loop never steps past it.
            char32_t next = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(p[1]));
            if (isLowSurrogate(next)) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++p;
            } else {
                c = replacement;
            }
        } else if (isLowSurrogate(c) || c > 0x10FFFF) {
            c = replacement;
        }
        append(out, c);
    }
    return out;
}
