#pragma once
// What a WindowHandle points to on the SDL backend. The GL backend creates its context on `sdl`.
#include <SDL.h>

#include "platform/Handles.h"

namespace platform {

struct NativeWindow {
    SDL_Window* sdl = nullptr;
};

}  // namespace platform
