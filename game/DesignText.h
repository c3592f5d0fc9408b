#pragma once
// What the match's design writes its panel texts with: a pattern filled in, cut to what a message
// text holds, and the players' colours by name.
#include <cwchar>
#include <iterator>

#include "hud/iText.h"

namespace designtext {

inline constexpr const wchar_t* colourNames[2] = {L"red", L"green"};

// Message texts hold 80 characters; longer results are cut.
template <typename... Args>
void setText(iText* text, const wchar_t* pattern, Args... args) {
    wchar_t buffer[81] = {};
    std::swprintf(buffer, std::size(buffer), pattern, args...);
    buffer[80] = L'\0';
    if (text) text->set(buffer);
}

}  // namespace designtext
