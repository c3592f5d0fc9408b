#pragma once
// The face the web build bundles in its data (Liberation Sans, metric-compatible with the families the
// programs ask for): the browser has no fonts the program can open.
namespace platform::web {

inline constexpr const char* bundledFontFile = "/fonts/LiberationSans-Regular.ttf";

}  // namespace platform::web
