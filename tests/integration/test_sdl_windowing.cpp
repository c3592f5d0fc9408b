// The SDL windows-and-messages backend on SDL's offscreen driver: native events become the messages
// the window procedure acts on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/sdl/SdlWindowing.h"

namespace {

using ::testing::ElementsAre;

// Filled by procedure and shared by the whole file, since a plain function has no fixture to write
// to. SetUp empties it, so a test finds here what its own windows were sent.
std::vector<platform::Message> dispatched;

// Records each call and answers 0 whatever the message, so a close request leaves the window
// standing until a test destroys it.
std::intptr_t procedure(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    dispatched.push_back({window, id, wParam, lParam});
    return 0;  // closing is left to the test
}

// Sets an environment variable for the life of the object, and puts the old value back.
class Environment {
public:
    // A null value means the variable is to be absent, which is not the same as empty. The old
    // value is copied into a string before setenv or unsetenv runs, because either may invalidate
    // the pointer getenv returned.
    Environment(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) previous = old, had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Goes by had and not by the text of previous, so a variable that was set but empty comes back
    // as empty, and one that was absent is removed again.
    ~Environment() {
        if (had)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a pointer and read again in the destructor, so the text must outlive the object; the
    // string literals used here do.
    const char* name;
    std::string previous;
    bool had = false;
};

class SdlWindowingTest : public ::testing::Test {
protected:
    // Stops the test before its body when SDL could not start its video driver, since each test
    // needs a window.
    void SetUp() override {
        dispatched.clear();
        ASSERT_TRUE(windowing.available()) << SDL_GetError();
    }
    // May return null when creation fails, so tests about the window itself check the handle
    // first. The defaults give a windowed 800 x 600 client area.
    WindowHandle make(platform::WindowStyle style = platform::WindowStyle::windowed, platform::Size size = {800, 600}) {
        platform::WindowRequest request;
        request.title = L"velmora (Controller - Z Axis Near to Far)";
        request.style = style;
        request.size = size;
        request.procedure = procedure;
        return windowing.createWindow(request);
    }
    // Puts an SDL event on SDL's queue, as the display server would.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // The event starts zeroed, so repeat is 0 and this is a first press; a test wanting a held key
    // sets repeat itself. The window's SDL id ties the event to its handle.
    static SDL_Event key(WindowHandle window, SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window->id;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event windowEvent(WindowHandle window, Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id;
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }
    // Takes messages until peekMessage has none left and returns them in order, without passing
    // them to procedure. Creation and cursor messages are dropped so that tests can count exactly
    // what their own events caused. Called right after make, it also clears away what creating the
    // window left in the queue.
    std::vector<platform::Message> drain() {
        std::vector<platform::Message> taken;
        platform::Message m;
        while (windowing.peekMessage(m)) {
            if (m.id == platform::messageCreate || m.id == platform::messageSetCursor) continue;
            taken.push_back(m);
        }
        return taken;
    }

    // Must stay declared before windowing: members are built in this order, so the driver is
    // chosen before SDL starts. They are destroyed in reverse, so the variable is put back after
    // windowing is gone.
    Environment driver{"SDL_VIDEODRIVER", "offscreen"};
    platform::SdlWindowing windowing;
};

TEST_F(SdlWindowingTest, AWindowHasTheClientSizeAskedForAndATitle) {
    WindowHandle w = make();
    ASSERT_NE(w, nullptr) << SDL_GetError();
    ASSERT_NE(w->sdl, nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_OPENGL, static_cast<Uint32>(SDL_WINDOW_OPENGL));
    EXPECT_EQ(SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_RESIZABLE, static_cast<Uint32>(SDL_WINDOW_RESIZABLE));
    EXPECT_STREQ(SDL_GetWindowTitle(w->sdl), "velmora (Controller - Z Axis Near to Far)");
    platform::Size client = windowing.clientSize(w);
    EXPECT_EQ(client.width, 800);
    EXPECT_EQ(client.height, 600);
    // The offscreen driver draws no frame or title bar, so the outer size equals the client size.
    platform::Size outer = windowing.outerSize(client, platform::WindowStyle::windowed);
    EXPECT_EQ(outer.width, 800);
    EXPECT_EQ(outer.height, 600);
    // Nothing has been taken from the queue yet, so the creation message must have reached
    // procedure during createWindow itself.
    ASSERT_FALSE(dispatched.empty());
    EXPECT_EQ(dispatched[0].id, platform::messageCreate);
}

TEST_F(SdlWindowingTest, AFullScreenWindowTakesItsDisplayInTheModeOfItsSize) {
    WindowHandle w = make(platform::WindowStyle::fullScreen, {1024, 768});
    ASSERT_NE(w, nullptr) << SDL_GetError();
    Uint32 flags = SDL_GetWindowFlags(w->sdl);
    EXPECT_TRUE(flags & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetWindowDisplayMode(w->sdl, &mode), 0) << SDL_GetError();
    EXPECT_EQ(mode.w, 1024);
    EXPECT_EQ(mode.h, 768);
    EXPECT_EQ(windowing.clientSize(w).width, 1024);
    EXPECT_EQ(windowing.clientSize(w).height, 768);
}

TEST_F(SdlWindowingTest, EscapeAndF1BecomeKeyDownMessagesAndOtherKeysNothing) {
    WindowHandle w = make();
    drain();
    push(key(w, SDLK_a));
    push(key(w, SDLK_ESCAPE));
    push(key(w, SDLK_F2));
    push(key(w, SDLK_F1));
    auto taken = drain();
    // Four keys went in and two messages come out: A and F2 are dropped, and the order of the
    // others is kept.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].window, w);
    EXPECT_EQ(taken[0].id, platform::messageKeyDown);
    EXPECT_EQ(taken[0].wParam, platform::keyEscape);
    EXPECT_EQ(taken[1].id, platform::messageKeyDown);
    EXPECT_EQ(taken[1].wParam, platform::keyF1);
}

TEST_F(SdlWindowingTest, AKeyHeldDownIsMarkedAsAlreadyDown) {
    WindowHandle w = make();
    drain();
    SDL_Event held = key(w, SDLK_F1);
    push(held);
    // SDL marks automatic repeats this way; the second press differs from the first in nothing
    // else.
    held.key.repeat = 1;
    push(held);
    auto taken = drain();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].lParam & platform::keyWasDown, 0);
    EXPECT_NE(taken[1].lParam & platform::keyWasDown, 0);
}

TEST_F(SdlWindowingTest, ThePointerIsHiddenOverTheWindowThatAskedOnly) {
    WindowHandle w = make();
    // Made directly with SDL, so windowing has no handle for it and was never asked to hide the
    // pointer there.
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    windowing.hideCursor(w);
    push(windowEvent(w, SDL_WINDOWEVENT_ENTER));
    drain();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SDL_Event entered{};
    entered.type = SDL_WINDOWEVENT;
    entered.window.windowID = SDL_GetWindowID(other);
    entered.window.event = SDL_WINDOWEVENT_ENTER;
    push(entered);
    drain();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Entering hides the pointer again and leaving must undo it, even though no other window
    // reports being entered.
    push(windowEvent(w, SDL_WINDOWEVENT_ENTER));
    push(windowEvent(w, SDL_WINDOWEVENT_LEAVE));
    drain();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SDL_DestroyWindow(other);
}

TEST_F(SdlWindowingTest, WindowEventsBecomeSizePaintAndCloseMessages) {
    WindowHandle w = make();
    drain();
    push(windowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
    push(windowEvent(w, SDL_WINDOWEVENT_MINIMIZED));
    // Back from being minimised, with no size change: the size it has is told again.
    push(windowEvent(w, SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(w, SDL_WINDOWEVENT_CLOSE));
    push(windowEvent(w, SDL_WINDOWEVENT_EXPOSED));
    auto taken = drain();
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[0].id, platform::messageSize);
    EXPECT_EQ(taken[0].wParam, platform::sizeRestored);
    // Width sits in the low 16 bits and height above them: 640 + 480 * 65536 = 31457920.
    EXPECT_EQ(taken[0].lParam, 640 | (480 << 16));
    EXPECT_EQ(taken[1].id, platform::messageSize);
    EXPECT_EQ(taken[1].wParam, platform::sizeMinimized);
    EXPECT_EQ(taken[2].id, platform::messageSize);
    EXPECT_EQ(taken[2].wParam, platform::sizeRestored);
    // The pushed size event did not resize the real window, so restoring reports 800 x 600 and not
    // the 640 x 480 told before.
    EXPECT_EQ(taken[2].lParam, 800 | (600 << 16));
    EXPECT_EQ(taken[3].id, platform::messageClose);
    EXPECT_EQ(taken[3].window, w);
    // Uncovered: the picture is drawn again.
    EXPECT_EQ(taken[4].id, platform::messagePaint);
    EXPECT_EQ(taken[4].window, w);
}

TEST_F(SdlWindowingTest, WaitingWakesForAnEventAndListenersSeeEveryEvent) {
    WindowHandle w = make();
    drain();
    std::vector<Uint32> heard;
    int id = windowing.addListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    push(motion);
    push(key(w, SDLK_ESCAPE));
    // The pointer motion becomes no message, yet the listener hears it; the first message taken
    // afterwards is already Escape.
    windowing.waitMessage();
    platform::Message m;
    ASSERT_TRUE(windowing.peekMessage(m));
    EXPECT_EQ(m.wParam, platform::keyEscape);
    EXPECT_THAT(heard, ElementsAre(static_cast<Uint32>(SDL_MOUSEMOTION), static_cast<Uint32>(SDL_KEYDOWN)));
    windowing.removeListener(id);
    push(motion);
    drain();
    // Still two: the motion pushed after removal was not heard.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SdlWindowingTest, ATimedWaitEndsWhenAnEventComesOrTheTimeIsUp) {
    WindowHandle w = make();
    drain();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(windowing.waitMessage(50));
    // Allows 10 ms less than was asked for, as timers are not exact.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    push(key(w, SDLK_ESCAPE));
    start = std::chrono::steady_clock::now();
    // Returning well inside the 60 s limit shows that the event ended the wait, not the clock.
    EXPECT_TRUE(windowing.waitMessage(60000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The offscreen driver's display does not say how fast it refreshes; a gone window has no display.
    EXPECT_GE(windowing.refreshRate(w), 0);
    windowing.destroyWindow(w);
    EXPECT_EQ(windowing.refreshRate(w), 0);
}

TEST_F(SdlWindowingTest, ADestroyedWindowsHandleStaysHarmless) {
    WindowHandle w = make();
    // Read before destruction, so the later lookups do not depend on what the handle keeps.
    Uint32 sdlId = w->id;
    windowing.destroyWindow(w);
    // The handle can still be read after destroyWindow; a null sdl marks it as gone, and the calls
    // below must cope with that.
    EXPECT_EQ(w->sdl, nullptr);
    EXPECT_EQ(windowing.clientSize(w).width, 0);
    windowing.showWindow(w, platform::show);
    windowing.hideCursor(w);
    EXPECT_FALSE(windowing.postMessage(w, platform::messageUser, 0, 0));
    // The native window stays, hidden, while a GL context made on it may still let go of its
    // resources; the next window made takes its place.
    SDL_Window* kept = SDL_GetWindowFromID(sdlId);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(kept) & SDL_WINDOW_HIDDEN);
    // The new handle is not needed: making a window is what releases the hidden one, whose id then
    // finds nothing.
    make();
    EXPECT_EQ(SDL_GetWindowFromID(sdlId), nullptr);
}

TEST_F(SdlWindowingTest, AMessageBoxNobodyCanSeeReturnsAtOnce) {
    WindowHandle w = make();
    // A box waiting for a click would hang here, so returning at all is the result being tested.
    windowing.messageBox(w, L"Window::10 Failed to create application window", L"Error");
    SUCCEED();
}

TEST(SdlWindowingWithoutDisplay, CreatesNoWindowAndNeverBlocks) {
    // A plain TEST, because the fixture would select the offscreen driver. With all three
    // variables absent SDL is left to look for a real display and finds none.
    Environment display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    platform::SdlWindowing windowing;
    EXPECT_FALSE(windowing.available());
    platform::WindowRequest request;
    request.size = {800, 600};
    EXPECT_EQ(windowing.createWindow(request), nullptr);
    windowing.messageBox(nullptr, L"text", L"Error");
    // With no display no event can ever arrive, so an untimed wait has to return by itself.
    windowing.waitMessage();
    platform::Message m;
    EXPECT_FALSE(windowing.peekMessage(m));
}

}  // namespace
