#pragma once
// Input over SDL2: keyboard and mouse events as the windowing backend takes them from SDL, and
// controllers through SDL's joystick API. Foreground access is ours: SDL is told to read controllers
// in the background too, and a device reports only while its window has the focus.
#include <memory>

#include "platform/Input.h"
#include "platform/sdl/SdlWindowing.h"

namespace platform {

// The SDL input backend over a windowing backend: installed while it lives. It follows the events
// (and the focus) from its start, so it is made before the first window; it goes before the
// windowing backend, and after every input system made from it.
class SdlInput {
public:
    explicit SdlInput(SdlWindowing& windowing);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    class Hub;

private:
    std::unique_ptr<Hub> hub;
};

}  // namespace platform
