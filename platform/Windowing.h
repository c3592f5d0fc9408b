#pragma once
// Windows and messages: top-level windows, the thread's message queue and message boxes.
//
// The system's own code drives everything through a window procedure: messages are posted to a window
// and reach its procedure when the loop dispatches them; creation and destruction are sent to it
// directly. The queue logic lives here so both backends behave alike; a backend supplies the native
// windows and turns its native events into messages.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Handles.h"

namespace platform {

enum MessageId : std::uint32_t {
    messageCreate = 1,       // sent while the window is being created
    messageDestroy = 2,      // sent while the window is being destroyed
    messageSize = 3,         // client area changed: wParam a SizeKind, lParam width | height << 16
    messageClose = 4,        // the user asked to close the window
    messageActivateApp = 5,  // wParam 1: the application became active; 0: it lost activation
    messageSetCursor = 6,    // the pointer is over the window
    messageKeyDown = 7,      // wParam a KeyCode
    messageQuit = 8,         // ends the loop; wParam the exit code. Never dispatched.
    messagePaint = 9,        // the window's picture was lost (uncovered, exposed) and must be drawn again
    messageUser = 0x400,     // the application's own
};

// The keys the window itself acts on.
enum KeyCode : std::uintptr_t { keyEscape = 0x1B, keyF1 = 0x70 };
// In a key message's lParam: the key was already down (the keyboard's auto-repeat).
constexpr std::intptr_t keyWasDown = std::intptr_t{1} << 30;

enum SizeKind : std::uintptr_t { sizeRestored = 0, sizeMinimized = 1, sizeMaximized = 2 };

// How a window is first shown.
enum ShowCommand : int { showHide = 0, showNormal = 1, showMinimized = 2, showMaximized = 3, show = 5,
                         showDefault = 10 };

struct Message {
    WindowHandle window = nullptr;  // null: a message for the thread
    std::uint32_t id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                                          std::intptr_t lParam);

// Windowed: a resizable frame. Full screen: borderless, at the display's size, above other windows.
enum class WindowStyle { windowed, fullScreen };

struct Size {
    int width = 0;
    int height = 0;
};

struct WindowRequest {
    const wchar_t* title = L"";
    WindowStyle style = WindowStyle::windowed;
    int x = 0, y = 0;
    Size size;  // outer size, frame included
    int display = 0;  // full screen: the display it covers, in the mode of its size
    WindowProcedure procedure = nullptr;
};

class Windowing {
public:
    Windowing() = default;
    Windowing(const Windowing&) = delete;
    Windowing& operator=(const Windowing&) = delete;
    virtual ~Windowing() = default;

    // Outer size of a window of this style whose client area is `client`.
    virtual Size outerSize(Size client, WindowStyle style) = 0;
    // A hidden window; its procedure receives messageCreate before this returns. Null when none can
    // be created.
    WindowHandle createWindow(const WindowRequest& request);
    virtual void showWindow(WindowHandle window, int showCommand) = 0;
    // Sends messageDestroy and removes the window with the messages still queued for it. The handle
    // stays safe to pass: every later call with it does nothing (or returns false / an empty size).
    void destroyWindow(WindowHandle window);
    bool isWindow(WindowHandle window) const;
    virtual Size clientSize(WindowHandle window) = 0;
    // The pointer is not drawn while over the window (only over it: other windows keep it).
    virtual void hideCursor(WindowHandle window) = 0;
    // How many times a second the display showing the window refreshes; 0 when it does not say.
    virtual int refreshRate(WindowHandle window) = 0;
    // Shows a box with an OK button and returns when the user has closed it; returns at once when no
    // box can be shown.
    virtual void messageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption) = 0;

    // False for a window that does not exist.
    bool postMessage(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam);
    // The quit message comes once the queue is otherwise empty; several posts make one quit.
    void postQuit(int exitCode);
    // Takes one message without blocking.
    bool peekMessage(Message& message);
    // Blocks until a message can be taken.
    void waitMessage();
    // Blocks until a message can be taken or `milliseconds` have passed, whichever comes first; it may
    // also return early, on a native event that brought no message. True when a message is waiting.
    bool waitMessage(std::uint32_t milliseconds);
    // Hands a message to its window's procedure; 0 when the window is gone.
    std::intptr_t dispatchMessage(const Message& message);
    // What a procedure returns for messages it leaves alone: a close request destroys the window.
    std::intptr_t defaultProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                                   std::intptr_t lParam);

protected:
    virtual WindowHandle createNative(const WindowRequest& request) = 0;
    virtual void destroyNative(WindowHandle window) = 0;
    // Turns the native events waiting now into messages, without blocking.
    virtual void pumpNative() = 0;
    // Blocks for native events and turns them into messages; false when none can ever come.
    virtual bool waitNative() = 0;
    // As waitNative, but gives up after `milliseconds`; false when nothing came.
    virtual bool waitNativeFor(std::uint32_t milliseconds) = 0;
    // A message from outside the program's own code (the backend's events), to the back of the queue.
    void deliver(const Message& message);
    // Every live window, oldest first.
    std::vector<WindowHandle> liveWindows() const;
    // A message (or the quit) is waiting to be taken.
    bool hasMessage() const { return !queue.empty() || quitPending; }

private:
    std::deque<Message> queue;
    bool quitPending = false;
    int quitCode = 0;
    std::unordered_map<WindowHandle, WindowProcedure> procedures;
    std::vector<WindowHandle> order;
};

// The backend in use: installed once by main (real) or a test fixture (headless). Using it before one
// is installed is a programming error and stops the program with a message.
Windowing& windowing();
// Installs a backend (not owned); null uninstalls.
void useWindowing(Windowing* backend);

}  // namespace platform
