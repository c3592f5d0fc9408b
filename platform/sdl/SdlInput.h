#pragma once
// Input over SDL2: keyboard and mouse events as the windowing backend takes them from SDL, and
// controllers through SDL's joystick API. Foreground access is ours: SDL is told to read controllers
// in the background too, and a device reports only while its window has the focus.
#include "platform/Input.h"
#include "platform/sdl/SdlWindowing.h"

namespace platform {

// Installs the SDL input backend over this windowing backend, which must outlive every input system
// made from it.
void useSdlInput(SdlWindowing& windowing);

}  // namespace platform
