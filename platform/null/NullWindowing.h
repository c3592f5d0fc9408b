#pragma once
// Headless windows and messages for tests: windows are records in memory, message boxes are recorded
// and never block, and the test plays the part of the user by injecting messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Windowing.h"

namespace platform {

class NullWindowing : public Windowing {
public:
    struct Window {
        std::wstring title;
        WindowStyle style = WindowStyle::windowed;
        int x = 0, y = 0;
        Size outer;
        Size client;
        int showCommand = -1;  // -1 until shown
        bool cursorHidden = false;
        bool alive = true;
    };
    struct Box {
        WindowHandle owner;
        std::wstring text;
        std::wstring caption;
    };

    ~NullWindowing() override;

    // Injected fault: no window can be created.
    bool failCreate = false;
    // What a windowed frame adds to the client area (none unless a test sets it).
    Size frame;
    // Runs when someone waits on an empty queue; it should inject what the user does next. Waiting
    // with nothing to come would hang the test, so it stops the program with a message instead.
    std::function<void()> onWait;
    // Every message box, in order.
    std::vector<Box> boxes;
    // How often waitMessage actually had to wait.
    int waits = 0;
    // What refreshRate reports (0: the display does not say).
    int refresh = 0;
    // Runs when someone waits a limited time on an empty queue, with that time; a test's clock may let
    // it pass. Waiting returns at once whatever it does: nothing here takes real time.
    std::function<void(std::uint32_t)> onTimedWait;
    // The time of every limited wait, in order.
    std::vector<std::uint32_t> timedWaits;

    // The record behind a handle this backend made (also after destruction); null otherwise.
    const Window* window(WindowHandle handle) const;
    // The window created last, alive or not; null before the first.
    WindowHandle lastWindow() const;
    // How many windows exist now.
    int windowCount() const;

    // The user (or the system) sends a message to the window, as the real backend does for its events.
    void inject(WindowHandle window, std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // The user resizes the window: its client area changes, then the size message follows.
    void resizeClient(WindowHandle window, Size client);

    Size outerSize(Size client, WindowStyle style) override;
    void showWindow(WindowHandle window, int showCommand) override;
    Size clientSize(WindowHandle window) override;
    void hideCursor(WindowHandle window) override;
    int refreshRate(WindowHandle) override { return refresh; }
    void messageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption) override;

protected:
    WindowHandle createNative(const WindowRequest& request) override;
    void destroyNative(WindowHandle window) override;
    void pumpNative() override {}
    bool waitNative() override;
    bool waitNativeFor(std::uint32_t milliseconds) override;

private:
    Window* live(WindowHandle handle);
    // Records stay until the backend goes, so a handle is never reused.
    std::vector<std::unique_ptr<Window>> records;
};

}  // namespace platform
