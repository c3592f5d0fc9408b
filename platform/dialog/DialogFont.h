#pragma once
// The face file fontconfig offers for a dialog's font name (its own substitute when the name is not
// installed), or empty when it has none.
#include <string>

namespace platform {

std::string dialogFontFile(const std::string& family);

}  // namespace platform
