#pragma once
// The windowing backend (platform/Windowing.h): windows and messages over SDL2 (X11, Wayland, or SDL's
// offscreen driver for tests), with SDL's events passed on to the other SDL areas that listen.
//
// In the browser (cmake/Web.cmake) every window is the page's one canvas (web/WebCanvas) at the size
// asked for, and no display mode is switched; a window that goes is not kept hidden behind; waits sleep
// in short naps that hand the page its turn, since its events come in only then. The desktop's guards
// over X's and ALSA's own messages and its message box from a child process are empty there
// (web/WebNative.cpp stands in for AlsaMessages.cpp, XWakeupErrors.cpp and MessageBox.cpp), and a
// message box goes to the console.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Windowing.h"
#include "platform/sdl/NativeWindow.h"

namespace platform {

class SdlWindowing : public Windowing {
public:
    // Starts SDL's video only where there is somewhere to show a window: the X or Wayland server that
    // DISPLAY or WAYLAND_DISPLAY names, or a driver chosen with SDL_VIDEODRIVER. Otherwise no window
    // can be created, and standard error says why.
    SdlWindowing();
    ~SdlWindowing() override;

    // SDL's video is up, so windows can be created.
    bool available() const { return video; }

    // The other SDL areas (keyboard, mouse and controllers, the dialog's own window) see every event
    // this backend takes from SDL, before it becomes a message. Returns an id for removeListener.
    using Listener = std::function<void(const SDL_Event&)>;
    int addListener(Listener listener);
    void removeListener(int id);
    // While set (not 0), that listener alone sees SDL's events and none of them becomes a message: in
    // the browser a dialog draws on the application's own canvas, whose events would reach both.
    void giveEventsTo(int listener) { exclusive = listener; }

    // After a window of another area (the dialog) had the keyboard: the program's newest window, when
    // shown, is raised and takes the keyboard back, and the application counts as active again, as
    // the owner of a closed modal dialog does.
    void takeFocusBack();

    Size outerSize(Size client, WindowStyle style) override;
    void showWindow(WindowHandle window, int showCommand) override;
    Size clientSize(WindowHandle window) override;
    void hideCursor(WindowHandle window) override;
    int refreshRate(WindowHandle window) override;
    void messageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption) override;

protected:
    WindowHandle createNative(const WindowRequest& request) override;
    void destroyNative(WindowHandle window) override;
    void pumpNative() override;
    bool waitNative() override;
    bool waitNativeFor(std::uint32_t milliseconds) override;

private:
    void translate(const SDL_Event& event);
    // The pointer is hidden while it is over a window that asked for it, shown over any other.
    void showCursorFor(SDL_Window* under);
    void checkActivation();
    WindowHandle byId(Uint32 id) const;
    SDL_Window* sdlOf(WindowHandle window) const;
    void destroyRetired();

    bool video = false;
    // Whether one of this program's windows has the keyboard focus.
    bool applicationActive = false;
    std::vector<std::unique_ptr<NativeWindow>> records;
    // The windows the pointer is hidden over.
    std::vector<SDL_Window*> cursorHidden;
    // Destroyed windows whose native window is kept, hidden, until nothing can draw on it.
    std::vector<SDL_Window*> retired;
    std::vector<std::pair<int, Listener>> listeners;
    int nextListener = 1;
    int exclusive = 0;
};

}  // namespace platform
