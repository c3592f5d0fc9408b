#pragma once
// The system's text is wide; the libraries under this layer speak UTF-8.
#include <string>
#include <string_view>

namespace platform {

// Wide text as UTF-8; a character that has no UTF-8 form (a lone surrogate) becomes U+FFFD.
std::string narrow(std::wstring_view text);
// UTF-8 as wide text; a malformed or cut sequence becomes U+FFFD.
std::wstring widen(std::string_view text);

}  // namespace platform
