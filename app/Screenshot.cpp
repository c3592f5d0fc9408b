#include "app/Screenshot.h"

#include <cstdio>

#include "game/iDesign.h"
#include "platform/services/image/GraphicsImage.h"
#include "platform/services/image/ImageWriting.h"
#include "platform/Windowing.h"
#include "platform/gl/GlGraphics.h"
#include "render/Published.h"

class WatchedDesign final : public iDesign {
public:
    WatchedDesign(iDesign* inner, Screenshot& shot) : inner(inner), shot(shot) {}

    void initialize(int now) override { inner->initialize(now); }
    void reset(int now) override { inner->reset(now); }
    void restore(int now) override { inner->restore(now); }
    // The design's update opens a frame: the one shown last is complete.
    void update(int now) override {
        shot.beforeFrame(*inner);
        inner->update(now);
    }
    // Ends the inner design first, then the wrapper; the private destructor leaves this as the way
    // to end it from outside.
    void Delete() override {
        inner->Delete();
        delete this;
    }

private:
    ~WatchedDesign() = default;
    iDesign* inner;
    Screenshot& shot;
};

Screenshot::Screenshot(std::string file, std::function<bool(iDesign&)> ready, int frames)
    : file(std::move(file)), ready(std::move(ready)), framesLeft(frames) {}

iDesign* Screenshot::watch(iDesign* design) { return design ? new WatchedDesign(design, *this) : nullptr; }

void Screenshot::beforeFrame(iDesign& design) {
    if (taken) return;
    // With framesLeft at 30 the first 30 calls count down to 0 and the 31st is due, so 30 frames
    // were shown.
    const bool due = ready ? ready(design) : framesLeft-- <= 0;
    if (!due) return;
    // Set before the attempt, so a failed picture is not tried again while the quit is on its way.
    taken = true;
    platform::RgbaImage frame;
    // An empty failure text means success.
    failure = platform::readBackBuffer(DisplayDevice(), frame) ? platform::writePngFile(file.c_str(), frame)
                                                               : "the frame could not be read back";
    written = failure.empty();
    platform::windowing().postQuit(written ? 0 : 1);
}

int Screenshot::outcome(int loopExitCode) const {
    if (written) return 0;
    if (!taken)
        std::fprintf(stderr, "the program did not get to its picture offscreen, so there is none (see error.log)\n");
    else
        std::fprintf(stderr, "could not write %s: %s\n", file.c_str(), failure.c_str());
    return loopExitCode ? loopExitCode : 1;
}
