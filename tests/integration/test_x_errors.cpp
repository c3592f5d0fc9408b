// Under X, the windowing backend keeps one harmless refusal from ending the program: an event sent to
// a window that has just been destroyed (how SDL wakes a waiting loop). Any other refused request
// still ends it, as Xlib does by default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "ProgramUnderX.h"
#include "platform/sdl/SdlWindowing.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

// SDL on X opens a D-Bus connection whose library keeps a buffer to the end, as the program itself
// tells its leak check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// A window made and destroyed at once: its id names nothing any more.
Window vanishedWindow(Display* display) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

TEST(XErrors, ASendToAVanishedWindowPassesAnyOtherRefusalStillEndsTheProgram) {
    testsupport::ScratchDirectory scratch;
    apptest::XServer x(scratch.where());
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.name.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    {
        platform::SdlWindowing windowing;
        ASSERT_TRUE(windowing.available());
        Display* display = XOpenDisplay(x.name.c_str());
        ASSERT_NE(display, nullptr);
        XEvent wake{};
        wake.xclient.type = ClientMessage;
        wake.xclient.format = 32;
        Window gone = vanishedWindow(display);
        wake.xclient.window = gone;
        XSendEvent(display, gone, False, NoEventMask, &wake);
        XSync(display, False);  // the refusal arrives here; by default it would end the process
        XCloseDisplay(display);
    }

    // The handler stays with the X library after SDL has gone, so the child below holds nothing of
    // SDL's that a leak check at its exit would count.
    EXPECT_EXIT(
        {
            Display* own = XOpenDisplay(x.name.c_str());
            XMapWindow(own, vanishedWindow(own));
            XSync(own, False);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
