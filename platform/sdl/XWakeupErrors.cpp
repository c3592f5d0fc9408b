#include "platform/sdl/XWakeupErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace platform {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// What each of the two handlers hands every other error on to: the one there before SDL's video, and
// SDL's own. Kept apart, since SDL's own hands on to the one beneath it.
ErrorHandler beneathSdl = nullptr;
ErrorHandler sdlOwn = nullptr;

bool wakeupToVanishedWindow(const XErrorEvent* error) {
    return error->error_code == BadWindow && error->request_code == X_SendEvent;
}

int passBeneathSdl(Display* display, XErrorEvent* error) {
    if (wakeupToVanishedWindow(error)) return 0;
    return beneathSdl ? beneathSdl(display, error) : 0;
}

int passOverSdl(Display* display, XErrorEvent* error) {
    if (wakeupToVanishedWindow(error)) return 0;
    return sdlOwn ? sdlOwn(display, error) : 0;
}

bool ours(ErrorHandler handler) { return handler == &passBeneathSdl || handler == &passOverSdl; }

// The X library's XSetErrorHandler; null when the library cannot be had. `load` loads it when nothing
// has yet (before SDL's video starts), else only the library SDL has loaded is used.
SetErrorHandler setter(bool load) {
    void* x = dlopen("libX11.so.6", RTLD_NOW | (load ? 0 : RTLD_NOLOAD));
    if (!x) return nullptr;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(x, "XSetErrorHandler"));
    // Only drops the reference taken above when the library was in use already; a library loaded
    // here stays, as the handler set in it must.
    if (!load) dlclose(x);
    return set;
}

// Sets `handler` unless one of ours is in force already; what was in force goes to `previous`.
void install(SetErrorHandler set, ErrorHandler handler, ErrorHandler& previous) {
    if (!set) return;
    ErrorHandler current = set(handler);
    if (ours(current)) {
        set(current);
        return;
    }
    previous = current;
}

}  // namespace

void tolerateWakeupsBeneathVideo() { install(setter(true), &passBeneathSdl, beneathSdl); }

void tolerateWakeupsOverVideo() { install(setter(false), &passOverSdl, sdlOwn); }

}  // namespace platform
