/*
 * Plays a match without a display and saves its final frame as a PNG. The constructor swaps the
 * engine's design factory for one that remembers the design, so it must run before the engine is
 * created. Each pass of the loop then looks for a finished match with a result text, makes one
 * attempt to save the frame and posts the quit message.
 */
#include "core/main/MatchScreenshot.h"

#include <cstdio>
#include <cstdlib>

#include "core/EngineFactories.h"
#include "game/Design.h"
#include "hud/iText.h"
#include "platform/ImageWriting.h"
#include "platform/gl/GlGraphics.h"
#include "render/Published.h"

namespace {

Design* watched = nullptr;

iDesign* createWatchedDesign(iContext* context) {
    iDesign* design = CreateDesign(context);
    // Null for a design of another type; resultShown() then stays false.
    watched = dynamic_cast<Design*>(design);
    return design;
}

bool resultShown() {
    if (!watched || !watched->match() || !watched->match()->over()) return false;
    const wchar_t* result = watched->result(1) ? watched->result(1)->text() : nullptr;
    return result && *result;
}

}  // namespace

OffscreenDriver::OffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

MatchScreenshot::MatchScreenshot(std::string file) : file(std::move(file)) {
    engineFactories().design = createWatchedDesign;
}

MatchScreenshot::~MatchScreenshot() {
    engineFactories().design = realEngineFactories().design;
    watched = nullptr;
}

// Runs at the start of every pass of the loop, so the frame last shown is complete.
void MatchScreenshot::pumpNative() {
    if (!taken && resultShown()) {
        // Set before the attempt, so a failed one is not repeated on later passes.
        taken = true;
        platform::RgbaImage frame;
        failure = platform::readBackBuffer(DisplayDevice(), frame) ? platform::writePngFile(file.c_str(), frame)
                                                                   : "the frame could not be read back";
        written = failure.empty();
        postQuit(written ? 0 : 1);
    }
    SdlWindowing::pumpNative();
}

int MatchScreenshot::outcome(int loopExitCode) const {
    if (written) return 0;
    if (!taken)
        std::fprintf(stderr, "velmora: the match did not reach its end offscreen, so there is no picture (see error.log)\n");
    else
        std::fprintf(stderr, "velmora: could not write %s: %s\n", file.c_str(), failure.c_str());
    // Without a picture, a loop code of 0 becomes 1, while 3 stays 3.
    return loopExitCode ? loopExitCode : 1;
}
