#pragma once
// What a WindowHandle points to on the SDL backend. The GL backend creates its context on `sdl`.
#include <SDL.h>

#include "platform/Handles.h"

namespace platform {

struct NativeWindow {
    // Null once the window has been destroyed: the record outlives it so the handle is never reused.
    SDL_Window* sdl = nullptr;
    // SDL's id of the window, which its events carry.
    Uint32 id = 0;
};

}  // namespace platform
