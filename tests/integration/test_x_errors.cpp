// Under X, the windowing backend keeps one harmless refusal from ending the program: an event sent to
// a window that has just been destroyed (how SDL wakes a waiting loop). Any other refused request
// still ends it, as Xlib does by default.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "ProgramUnderX.h"
#include "core/DialogTemplate.h"
#include "platform/dialog/ImGuiDialog.h"
#include "platform/sdl/SdlWindowing.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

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

// Sends SDL's kind of wake-up to a window that is gone, without waiting for the answer.
void refuse(Display* display) {
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.format = 32;
    Window gone = vanishedWindow(display);
    wake.xclient.window = gone;
    XSendEvent(display, gone, False, NoEventMask, &wake);
    XFlush(display);
}

// SDL's video started twice, each time with a window of the program and the dialog's window and GL
// context made and gone. A refusal reported while it is up, and one reported only once it has
// stopped. Ends the process with 0 when all passed.
[[noreturn]] void refusalsAcrossTwoStartsOfVideo(const std::string& server) {
    for (int start = 0; start < 2; ++start) {
        Display* own = XOpenDisplay(server.c_str());
        {
            platform::SdlWindowing windowing;
            if (!windowing.available()) _exit(2);
            platform::WindowRequest request;
            request.size = {200, 100};
            request.procedure = [](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; };
            WindowHandle window = windowing.createWindow(request);
            { platform::ImGuiDialog dialog(configurationDialog(), nullptr); }
            windowing.destroyWindow(window);
            refuse(own);
            XSync(own, False);
            refuse(own);
        }
        XSync(own, False);
        XCloseDisplay(own);
    }
    // Without the exit handlers: the leak check would count what the GL driver keeps.
    _exit(0);
}

// The refusal may come late: SDL's second connection is read again only when its video stops, after
// SDL has put back the handler it found at its start and before it closes that connection. A refusal
// reported then passes too, as do those after SDL's video has started again. A refusal still waiting
// on a connection of the test's own stands for SDL's.
TEST(XErrors, ARefusalReportedWhileSdlsVideoStopsOrAfterItStartedAgainPasses) {
    testsupport::ScratchDirectory scratch;
    apptest::XServer x(scratch.where());
    ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.name.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EXIT(refusalsAcrossTwoStartsOfVideo(x.name), ::testing::ExitedWithCode(0), "");
}

}  // namespace
