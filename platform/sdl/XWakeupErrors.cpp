#include "platform/sdl/XWakeupErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace platform {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previous = nullptr;

int passVanishedWindowWakeups(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous ? previous(display, error) : 0;
}

}  // namespace

void tolerateWakeupsToVanishedWindows() {
    static bool installed = false;
    if (installed) return;
    // The X library SDL has loaded; it is not loaded here when SDL runs on another driver.
    void* x = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x) return;
    auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x, "XSetErrorHandler"));
    if (setHandler) {
        previous = setHandler(&passVanishedWindowWakeups);
        installed = true;
    }
    dlclose(x);  // only drops the reference taken above; SDL keeps the library loaded
}

}  // namespace platform
