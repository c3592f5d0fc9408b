// The browser's own part of the windowing and the GL device, replacing no desktop file: the page's one
// canvas as the SDL window and WebGL 2 context that sdl/SdlWindowing, gl/GlDevice and the dialog share,
// and the waits that hand the page its turn. Built into the SDL backend in the browser only.
#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace platform::web {

SDL_Window* canvasWindow() {
    static SDL_Window* window = [] {
        // Every present hands the page its turn (framePresented), where it is measured as well.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
        int width = 0, height = 0;
        emscripten_get_canvas_element_size("#canvas", &width, &height);
        SDL_Window* made = SDL_CreateWindow("velmora", 0, 0, width > 0 ? width : 800, height > 0 ? height : 600,
                                            SDL_WINDOW_OPENGL);
        if (!made) std::fprintf(stderr, "velmora: no window on the canvas: %s\n", SDL_GetError());
        return made;
    }();
    return window;
}

SDL_GLContext canvasContext() {
    static SDL_GLContext context = [] {
        SDL_Window* window = canvasWindow();
        if (!window) return SDL_GLContext{};
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Deep enough that the board's grid does not show through the stones.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GLContext made = SDL_GL_CreateContext(window);
        if (!made) std::fprintf(stderr, "velmora: no WebGL 2 context: %s\n", SDL_GetError());
        return made;
    }();
    if (context) SDL_GL_MakeCurrent(canvasWindow(), context);
    return context;
}

namespace {
// When the program last had its turn back from the page (at first: when it started).
double wokeAt = emscripten_get_now();
}  // namespace

void framePresented() {
    EM_ASM({ if (Module.frameDone) Module.frameDone($0); }, emscripten_get_now() - wokeAt);
    // The canvas shows the frame only once the page has its turn; a program drawing frame after
    // frame without waiting would otherwise show nothing and hear no event.
    emscripten_sleep(0);
    wokeAt = emscripten_get_now();
}

void sleepFor(unsigned milliseconds) {
    emscripten_sleep(milliseconds);
    wokeAt = emscripten_get_now();
}

}  // namespace platform::web
