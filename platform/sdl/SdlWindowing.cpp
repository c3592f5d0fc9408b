#include "platform/sdl/SdlWindowing.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/services/text/WideText.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/XWakeupErrors.h"

namespace platform {

namespace {
#ifndef __EMSCRIPTEN__
// Mesa unloads its GL driver with the last context or display. Kept loaded instead, so what the
// driver leaves behind stays in a module that leak checkers can still name.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

bool setInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
#endif
}  // namespace

SdlWindowing::SdlWindowing() {
#ifdef __EMSCRIPTEN__
    // The page's canvas is the one display there is.
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video) std::fprintf(stderr, "velmora: no video in the browser: %s\n", SDL_GetError());
#else
    // A driver chosen with SDL_VIDEODRIVER is taken as asked (the tests' offscreen one). Otherwise only
    // the drivers that reach a person: SDL would fall back to its offscreen driver, where the program
    // runs unseen and never ends, and GL would still be probed there.
    if (!setInEnvironment("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (setInEnvironment("DISPLAY")) drivers = "x11";
        if (setInEnvironment("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            std::fputs("velmora: no display: DISPLAY is not set, so no window can be shown\n", stderr);
            // Also keeps the GL backend from starting video on a driver nobody sees.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            return;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Ctrl+C and kill end the program as usual rather than turning into a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A full-screen window stays when another of ours (the dialog F1 opens over it) takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The environment's SDL_VIDEODRIVER, else the hint set above.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (chosen && std::strstr(chosen, "x11")) tolerateWakeupsBeneathVideo();
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video) {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "velmora: cannot reach the display (DISPLAY=%s WAYLAND_DISPLAY=%s): %s\n", x ? x : "",
                     wayland ? wayland : "", SDL_GetError());
        return;
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) tolerateWakeupsOverVideo();
    // SDL loads the GL loader with the first GL window and unloads it with the last. Kept resident
    // instead: a re-created window (F1) does not load it again, and the driver's allocations stay
    // reachable instead of being stranded in an unloaded library.
    for (const char* loader : {"libGL.so.1", "libEGL.so.1"}) dlopen(loader, RTLD_NOW | RTLD_NODELETE);
#endif
}

SdlWindowing::~SdlWindowing() {
#ifndef __EMSCRIPTEN__
    if (video) keepGlDriverLoaded();
#endif
    for (WindowHandle window : liveWindows()) destroyWindow(window);
    destroyRetired();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL area to go releases what SDL keeps for the whole process (its D-Bus connection).
    if (video && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int SdlWindowing::addListener(Listener listener) {
    listeners.emplace_back(nextListener, std::move(listener));
    return nextListener++;
}

void SdlWindowing::removeListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// The window manager draws the frame outside the area we size, so the outer size is the client size.
Size SdlWindowing::outerSize(Size client, WindowStyle) { return client; }

WindowHandle SdlWindowing::createNative(const WindowRequest& request) {
    if (!video) return nullptr;
    // Whatever drew on a destroyed window has been released before a new one is asked for.
    destroyRetired();
#ifdef __EMSCRIPTEN__
    // Every window is the canvas, at the size asked for; the browser switches no display mode.
    SDL_Window* sdl = web::canvasWindow();
    if (!sdl) return nullptr;
    SDL_SetWindowSize(sdl, request.size.width, request.size.height);
    SDL_SetWindowTitle(sdl, narrow(request.title).c_str());
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    int x = request.x, y = request.y;
    bool fullScreen = request.style == WindowStyle::fullScreen;
    if (fullScreen) {
        // The display's mode switches to the size asked for while the window has it.
        flags |= SDL_WINDOW_FULLSCREEN;
        int display = request.display >= 0 && request.display < SDL_GetNumVideoDisplays() ? request.display : 0;
        x = y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display));
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* sdl = SDL_CreateWindow(narrow(request.title).c_str(), x, y, request.size.width, request.size.height, flags);
    if (!sdl) {
        std::fprintf(stderr, "velmora: SDL_CreateWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    if (fullScreen) {
        SDL_DisplayMode wanted{}, closest{};
        wanted.w = request.size.width;
        wanted.h = request.size.height;
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(sdl), &wanted, &closest)) SDL_SetWindowDisplayMode(sdl, &closest);
    }
#endif
    auto record = std::make_unique<NativeWindow>();
    record->sdl = sdl;
    record->id = SDL_GetWindowID(sdl);
    records.push_back(std::move(record));
    return records.back().get();
}

void SdlWindowing::destroyNative(WindowHandle window) {
    if (!window || !window->sdl) return;
    std::erase(cursorHidden, window->sdl);
    // A graphics device made on the window still makes its context current through it while it lets
    // go of its resources, and a close request destroys the window before the engine deletes the
    // device. So the native window is hidden now and destroyed once the next window is made, or with
    // this backend.
#ifndef __EMSCRIPTEN__
    SDL_HideWindow(window->sdl);
    retired.push_back(window->sdl);
#endif
    window->sdl = nullptr;
    window->id = 0;
    checkActivation();
}

void SdlWindowing::destroyRetired() {
    for (SDL_Window* sdl : retired) SDL_DestroyWindow(sdl);
    retired.clear();
}

SDL_Window* SdlWindowing::sdlOf(WindowHandle window) const { return isWindow(window) ? window->sdl : nullptr; }

WindowHandle SdlWindowing::byId(Uint32 id) const {
    if (id == 0) return nullptr;
    for (const auto& record : records)
        if (record->id == id) return record.get();
    return nullptr;
}

void SdlWindowing::showWindow(WindowHandle window, int showCommand) {
    SDL_Window* sdl = sdlOf(window);
    if (!sdl) return;
    if (showCommand == showHide) {
        SDL_HideWindow(sdl);
        return;
    }
    SDL_ShowWindow(sdl);
    if (showCommand == showMinimized) {
        SDL_MinimizeWindow(sdl);
        return;
    }
    if (showCommand == showMaximized) SDL_MaximizeWindow(sdl);
    // A shown window takes the focus, as a new window of the active application does: through the
    // window manager where there is one, directly where there is none.
    SDL_RaiseWindow(sdl);
    SDL_SetWindowInputFocus(sdl);
}

Size SdlWindowing::clientSize(WindowHandle window) {
    SDL_Window* sdl = sdlOf(window);
    if (!sdl || (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED)) return {};
    Size size;
    SDL_GetWindowSize(sdl, &size.width, &size.height);
    return size;
}

void SdlWindowing::hideCursor(WindowHandle window) {
    SDL_Window* sdl = sdlOf(window);
    if (!sdl) return;
    if (std::find(cursorHidden.begin(), cursorHidden.end(), sdl) == cursorHidden.end()) cursorHidden.push_back(sdl);
    showCursorFor(SDL_GetMouseFocus());
}

// SDL shows or hides the pointer for all of its windows at once, so it follows the pointer from
// window to window.
void SdlWindowing::showCursorFor(SDL_Window* under) {
    bool hidden = under && std::find(cursorHidden.begin(), cursorHidden.end(), under) != cursorHidden.end();
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

int SdlWindowing::refreshRate(WindowHandle window) {
    SDL_Window* sdl = sdlOf(window);
    int display = sdl ? SDL_GetWindowDisplayIndex(sdl) : -1;
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindowing::messageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption) {
    // Without video, or on a driver nobody can see, there is no one to answer a box.
    if (!video) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
    showMessageBox(0, narrow(caption).c_str(), narrow(text).c_str(), sdlOf(owner));
}

void SdlWindowing::pumpNative() {
    if (!video) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event);
}

bool SdlWindowing::waitNative() {
    if (!video) return false;
#ifdef __EMSCRIPTEN__
    // The page's events come in while the program sleeps.
    web::sleepFor(20);
    pumpNative();
    return true;
#endif
    // Bounded: SDL's X11 driver holds a focus change back for a moment and hands it out only when it
    // looks at its queue again, which an unbounded wait with nothing else arriving never does.
    constexpr int longestWait = 250;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, longestWait)) translate(event);
    return true;
}

bool SdlWindowing::waitNativeFor(std::uint32_t milliseconds) {
    if (!video) return false;
#ifdef __EMSCRIPTEN__
    // In short naps, so that an event ends the wait early, as on the desktop.
    constexpr std::uint32_t nap = 5;
    for (std::uint32_t slept = 0; slept < milliseconds; slept += nap) {
        web::sleepFor(std::min(nap, milliseconds - slept));
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) break;
    }
    pumpNative();
    return hasMessage();
#endif
    SDL_Event event;
    int timeout = static_cast<int>(std::min<std::uint32_t>(milliseconds, 0x7FFFFFFF));
    if (!SDL_WaitEventTimeout(&event, timeout)) return false;
    translate(event);
    return true;
}

void SdlWindowing::translate(const SDL_Event& event) {
    // Keyboard, mouse and controller events reach the input area through its listener; only what the
    // window procedure acts on becomes a message here.
    if (exclusive) {
        for (auto& [id, listener] : listeners)
            if (id == exclusive) listener(event);
        return;
    }
    for (auto& [id, listener] : listeners) listener(event);

    if (event.type == SDL_WINDOWEVENT) {
        WindowHandle window = byId(event.window.windowID);
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: checkActivation(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                deliver({window, messageSize, sizeRestored,
                         static_cast<std::intptr_t>(event.window.data1) | (static_cast<std::intptr_t>(event.window.data2) << 16)});
                break;
            case SDL_WINDOWEVENT_MINIMIZED: deliver({window, messageSize, sizeMinimized, 0}); break;
            case SDL_WINDOWEVENT_RESTORED: {
                if (!window) break;
                // A window back from being minimised keeps its size, so no size change follows; the
                // size is told again, as it is after a minimise.
                Size client = clientSize(window);
                deliver({window, messageSize, sizeRestored,
                         static_cast<std::intptr_t>(client.width) | (static_cast<std::intptr_t>(client.height) << 16)});
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED: deliver({window, messagePaint, 0, 0}); break;
            case SDL_WINDOWEVENT_CLOSE: deliver({window, messageClose, 0, 0}); break;
            case SDL_WINDOWEVENT_ENTER:
                showCursorFor(SDL_GetWindowFromID(event.window.windowID));
                deliver({window, messageSetCursor, 0, 0});
                break;
            case SDL_WINDOWEVENT_LEAVE: showCursorFor(nullptr); break;
            default: break;
        }
    } else if (event.type == SDL_KEYDOWN) {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_F1)
            deliver({byId(event.key.windowID), messageKeyDown, key == SDLK_ESCAPE ? keyEscape : keyF1,
                     event.key.repeat ? keyWasDown : 0});
    }
    // SDL_QUIT follows the close request of the last window, which has already become messageClose.
}

void SdlWindowing::takeFocusBack() {
    std::vector<WindowHandle> live = liveWindows();
    if (live.empty()) return;
    SDL_Window* sdl = sdlOf(live.back());
    if (!sdl || (SDL_GetWindowFlags(sdl) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
    SDL_RaiseWindow(sdl);
    SDL_SetWindowInputFocus(sdl);
    // Told at once rather than when the focus event comes: passing the focus between our own windows
    // may bring none, and the application window's procedure has to restore what the dialog suspended.
    applicationActive = true;
    for (WindowHandle window : live) deliver({window, messageActivateApp, 1u, 0});
}

// Activation belongs to the application, not to one window: moving the focus between our own windows
// (the application's and the dialog's) changes nothing; gaining or losing it altogether tells every
// window.
void SdlWindowing::checkActivation() {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    bool active = focus && std::find(retired.begin(), retired.end(), focus) == retired.end();
    if (active == applicationActive) return;
    applicationActive = active;
    for (WindowHandle window : liveWindows()) deliver({window, messageActivateApp, active ? 1u : 0u, 0});
}

}  // namespace platform
