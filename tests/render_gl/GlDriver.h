#pragma once
// Offscreen GL for the render tests: SDL's offscreen driver (no X server), and one hidden GL window kept
// for the whole run, so Mesa's driver stays loaded between tests and its own leftovers at exit can be
// told apart from ours (see the leak suppressions in test_gl_render.cpp, which cover the binary).
#include <SDL.h>

#include <cstdlib>

namespace gltest {

inline void useOffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static SDL_Window* keeper = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        return SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }();
    (void)keeper;
}

}  // namespace gltest
