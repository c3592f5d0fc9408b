#pragma once
// Browser build only, for WebDialogFont.cpp and text/FreeTypeRaster.cpp, which on the desktop find
// faces among the machine's fonts. The face the web build bundles in its data (Liberation Sans,
// metric-compatible with the families the programs ask for): the browser has no fonts the program can
// open.
namespace platform::web {

inline constexpr const char* bundledFontFile = "/fonts/LiberationSans-Regular.ttf";

}  // namespace platform::web
