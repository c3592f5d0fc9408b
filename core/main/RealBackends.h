#pragma once
// What a program's entry point does: finds resources/, installs the real platform backends (SDL
// windows, the configuration dialog, the GL graphics device, FreeType text, input devices, audio
// output), runs the framework, and takes the backends down again.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/Framework.h"
#include "platform/Audio.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/dialog/ImGuiDialogs.h"
#include "platform/gl/GlGraphics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindowing.h"
#include "platform/text/FreeTypeRaster.h"

// resources/ is read from the working directory, or else from beside or above this program, so it
// runs from any folder; error.log stays in the working directory.
inline void findResources() {
    std::error_code ignored;
    std::string working = std::filesystem::current_path(ignored).string();
    std::string executable = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    platform::useResourceFolder(platform::findResourceFolder(working, executable));
}

// Whether the configuration dialog asks first, or the defaults are taken without asking.
enum class Dialogs { shown, none };

// The framework on the real backends, with these windows; the exit code of its loop.
inline int runOnRealBackends(platform::SdlWindowing& windowing, Dialogs dialog = Dialogs::shown) {
    int exitCode = 0;
    platform::useWindowing(&windowing);
    // The dialog needs a screen; without one the program runs on the defaults (and says why it has no
    // window).
    platform::ImGuiDialogs dialogs(windowing);
    if (dialog == Dialogs::shown && windowing.available()) platform::useDialogs(&dialogs);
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
    platform::useDialogs(nullptr);
    platform::useWindowing(nullptr);
    return exitCode;
}

inline int runOnRealBackends() {
    platform::SdlWindowing windowing;
    return runOnRealBackends(windowing);
}
