#pragma once
// A text as one word for the shell: in single quotes, a quote inside it written '\''.
#include <string>

namespace shellword {

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace shellword
