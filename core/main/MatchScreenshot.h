#pragma once
// `velmora --screenshot FILE`: the match played on SDL's offscreen driver, so no display is needed, with
// the configuration's defaults (no dialog is shown). Between two frames these windows watch the match;
// once the frame just shown holds the result, they write it to FILE as PNG and end the program.
#include <string>

#include "platform/sdl/SdlWindowing.h"

// Chooses SDL's offscreen driver; a base, so it comes before SDL starts.
struct OffscreenDriver {
    OffscreenDriver();
};

class MatchScreenshot : private OffscreenDriver, public platform::SdlWindowing {
public:
    // Also watches the design the engine creates next.
    explicit MatchScreenshot(std::string file);
    ~MatchScreenshot() override;

    // The process's exit code once the program has run: 0 when the picture was written; otherwise the
    // loop's own code, or 1 when that was 0, with a line on the error stream.
    int outcome(int loopExitCode) const;

protected:
    void pumpNative() override;

private:
    std::string file;
    bool taken = false;
    bool written = false;
    std::string failure;  // why the picture was not written
};
