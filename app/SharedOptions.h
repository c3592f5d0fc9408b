#pragma once
// The options every program takes, read here once:  [--screenshot FILE] [--no-dialog] [--help].
// runProgram (app/Run.h) reads a line of them alone; a program with options of its own offers each
// word to takeSharedOption before its own (programs/velmora/CommandLine).
#include <string>

struct RunOptions;

inline constexpr const char* SHARED_OPTIONS_USAGE = "[--screenshot FILE] [--no-dialog] [--help]";

struct SharedOptions {
    // Where the offscreen run writes its picture; empty: the program runs in a window.
    std::string screenshot;
    // The configuration's defaults are taken without showing the dialog.
    bool noDialog = false;
    // The usage is asked for.
    bool help = false;
};

// What became of argv[i]: one of the shared options, taken (i moved past its value); one of them
// without its value, refused with what is wrong in `problem`; or a word of another kind.
enum class SharedOption { taken, refused, other };

SharedOption takeSharedOption(int argc, const char* const* argv, int& i, SharedOptions& options,
                              std::string& problem);

// What the options change in one run: the picture's file when one is given, and the dialog's defaults
// taken when asked for; the rest stays as the program set it.
void applySharedOptions(const SharedOptions& options, RunOptions& run);
