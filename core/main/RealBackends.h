#pragma once
// What a program's entry point does: installs the real platform backends (SDL windows, the GL
// graphics device, FreeType text, input devices, audio output), runs the framework, and takes the backends down again.
#include <memory>

#include "core/Framework.h"
#include "platform/Audio.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

// The framework's exit code.
inline int runOnRealBackends() {
    int exitCode = 0;
    platform::SdlWindowing windowing;
    platform::useWindowing(&windowing);
    platform::SdlInput input(windowing);
    platform::useGlGraphics();
    platform::useSdlAudio();
    std::unique_ptr<platform::TextRaster> text = platform::createFreeTypeRaster();
    platform::useTextRaster(text.get());
    {
        Framework framework(nullptr, platform::showDefault);
        exitCode = framework.run();
    }
    platform::useTextRaster(nullptr);
    platform::useAudio(nullptr);
    platform::useGraphics(nullptr);
    platform::useWindowing(nullptr);
    return exitCode;
}
