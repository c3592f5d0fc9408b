#pragma once
// The real platform backends, installed for as long as this lives: SDL windows and input, the
// configuration dialog (Dear ImGui), the GL graphics device, FreeType text and SDL audio output.
//
// Every area gets a backend, installed in one order and removed in the reverse one. Where the machine
// lacks a device the backend says so and the program goes on without it: no screen, no dialog (the
// dialog's defaults are taken, and the window's failure is reported); no sound device, a silent one.
#include <memory>

namespace platform {
class SdlWindowing;
class ImGuiDialogs;
class SdlInput;
class TextRaster;
}  // namespace platform

class RealPlatform {
public:
    // offscreen: SDL's offscreen driver, so no display is needed. sound false: no SDL audio output, the
    // built-in fallback instead (an output nothing pulls, so nothing is mixed: a bench timing a frame).
    // The dialog is installed whenever there is a screen; whether start-up shows it is the program's
    // choice (ProgramInstall).
    explicit RealPlatform(bool offscreen, bool sound = true);
    ~RealPlatform();
    RealPlatform(const RealPlatform&) = delete;
    RealPlatform& operator=(const RealPlatform&) = delete;

private:
    std::unique_ptr<platform::SdlWindowing> windowing;
    std::unique_ptr<platform::ImGuiDialogs> dialogs;
    std::unique_ptr<platform::SdlInput> input;
    std::unique_ptr<platform::TextRaster> text;
};
