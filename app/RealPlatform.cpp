#include "app/RealPlatform.h"

#include <cstdlib>

#include "platform/Audio.h"
#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/dialog/ImGuiDialogs.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

RealPlatform::RealPlatform(bool offscreen, bool sound) {
    // Chosen before SDL starts.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    windowing = std::make_unique<platform::SdlWindowing>();
    platform::useWindowing(windowing.get());
    // The dialog needs a screen; without one the program runs on the defaults.
    dialogs = std::make_unique<platform::ImGuiDialogs>(*windowing);
    if (!offscreen && windowing->available()) platform::useDialogs(dialogs.get());
    // Follows the events from before the first window.
    input = std::make_unique<platform::SdlInput>(*windowing);
    platform::useGlGraphics();
    if (sound) platform::useSdlAudio();
    text = platform::createFreeTypeRaster();
    platform::useTextRaster(text.get());
}

RealPlatform::~RealPlatform() {
    platform::useTextRaster(nullptr);
    // Freed only after its slot was emptied, so the platform never holds a dangling raster.
    text.reset();
    platform::useAudio(nullptr);
    platform::useGraphics(nullptr);
    input.reset();
    platform::useDialogs(nullptr);
    dialogs.reset();
    platform::useWindowing(nullptr);
    windowing.reset();
}
