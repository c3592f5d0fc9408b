#pragma once
// The GL context the device and everything it made share, and how GL errors are checked.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/gl/GlShaders.h"

namespace platform::gl {

// Sprites gathered but not drawn yet, and the texture they wait on: a texture going away draws them
// first.
struct PendingSprites {
    virtual void flush() = 0;
    const void* texture = nullptr;

protected:
    ~PendingSprites() = default;
};

struct Context {
    SDL_Window* window = nullptr;
    bool ownWindow = false;
    SDL_GLContext gl = nullptr;
    bool alive = false;
    // Counts buffer deletions: GL hands a deleted buffer's name out again, so a binding remembered by
    // name is stale once this moves.
    std::uint64_t bufferDeletions = 0;
    // Counts texture uploads, which bind the texture they fill.
    std::uint64_t textureBinds = 0;
    PendingSprites* pendingSprites = nullptr;
    // Makes the context current; false once it is gone.
    bool use() const {
        if (!alive) return false;
        if (SDL_GL_GetCurrentContext() == gl && SDL_GL_GetCurrentWindow() == window) return true;
        return SDL_GL_MakeCurrent(window, gl) == 0;
    }
};
using ContextRef = std::shared_ptr<Context>;

// GL keeps an error flag until someone asks for it. Each check drains the flags, so that the next one
// sees only the calls made after it.
inline bool callsSucceeded() {
    bool ok = true;
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) ok = false;  // bounded: a lost context repeats
    return ok;
}
// Flags left by calls checked nowhere else are not ours to report.
inline void dropPendingErrors() { (void)callsSucceeded(); }

// Presents wait for the display's vertical retrace where the driver offers that; where it refuses,
// they run free.
inline void swapWithRetrace(bool vsync) {
#ifdef __EMSCRIPTEN__
    // The browser paces the canvas itself.
    (void)vsync;
    return;
#endif
    if (!vsync || SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
}

// A draw's own check. In a browser every glGetError is a round trip to the GPU process that costs more
// than the draw itself, so draws go unchecked there: the same calls are checked in the desktop build,
// and a lost context is announced by the browser's own event.
#ifdef __EMSCRIPTEN__
inline void beginDrawCheck() {}
inline bool drawSucceeded() { return true; }
#else
inline void beginDrawCheck() { dropPendingErrors(); }
inline bool drawSucceeded() { return callsSucceeded(); }
#endif

}  // namespace platform::gl
