#pragma once
// `--screenshot FILE`: the program's design, watched. Between two frames, once the picture is ready (the
// design says so, or enough frames were drawn), the frame last shown is read back, written to FILE as
// PNG, and the program is asked to end.
#include <functional>
#include <string>

class iDesign;

class Screenshot {
public:
    // ready: asked before each frame with the design; unset, the picture is ready after `frames` frames.
    Screenshot(std::string file, std::function<bool(iDesign&)> ready, int frames);

    // A design that is `design` and watches it for this screenshot (both deleted with it).
    iDesign* watch(iDesign* design);

    // The process's exit code once the program has run: 0 when the picture was written; otherwise the
    // loop's own code, or 1 when that was 0, with a line on the error stream.
    int outcome(int loopExitCode) const;

private:
    friend class WatchedDesign;
    // Before each frame: takes the picture when it is ready.
    void beforeFrame(iDesign& design);

    std::string file;
    std::function<bool(iDesign&)> ready;
    int framesLeft;
    bool taken = false;
    bool written = false;
};
