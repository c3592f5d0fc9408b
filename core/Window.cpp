#include "core/Window.h"

#include <algorithm>

#include "core/EngineAddress.h"
#include "core/Error.h"
#include "core/Presentation.h"
#include "core/WindowAddress.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "render/PictureRevision.h"

namespace {

// Set once the user has asked to close the application; a destroyed window then ends the loop.
bool quitting = false;

const wchar_t* const defaultTitle = L"velmora (Controller - Z Axis Near to Far)";


std::intptr_t windowProcedure(WindowHandle hwnd, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    platform::Windowing& windowing = platform::windowing();
    iEngine* engine = EngineAddress();
    iWindow* window = WindowAddress();
    switch (id) {
        case platform::messageCreate:
        case platform::messageSetCursor: windowing.hideCursor(hwnd); break;
        case platform::messageSize:
            if (engine && engine->isActive()) {
                if (window) window->resize();
                engine->resize();
            }
            break;
        case platform::messagePaint: pictureChanged(); break;
        case platform::messageClose: quitting = true; [[fallthrough]];
        case platform::messageDestroy:
            if (quitting) windowing.postQuit(0);
            break;
        case platform::messageActivateApp:
            if (engine) {
                if (wParam)
                    engine->restore();
                else
                    engine->suspend();
            }
            break;
        case platform::messageKeyDown:
            if (wParam == platform::keyEscape) {
                windowing.postMessage(hwnd, platform::messageClose, 0, 0);
                quitting = true;
            } else if (wParam == platform::keyF1 && !(lParam & platform::keyWasDown)) {
                // A held F1 repeats; only its first press asks for the dialog. Deactivation first, so
                // the engine is suspended before it is reconfigured.
                windowing.postMessage(hwnd, platform::messageActivateApp, 0, 0);
                windowing.postMessage(hwnd, platform::messageUser, 0, 0);
            }
            break;
        case platform::messageUser:
            if (engine) engine->reset();
            break;
        default: break;
    }
    return windowing.defaultProcedure(hwnd, id, wParam, lParam);
}

}  // namespace

iWindow* CreateWindow(InstanceHandle instance, int showCommand, iContext* context) {
    if (iWindow* live = WindowAddress()) return live;
    return new Window(instance, showCommand, context);
}

Window::Window(InstanceHandle instance, int showCommand, iContext* context)
    : context(context), instance(instance), showCommand(showCommand) {
    // One window component per run; starting afresh keeps a new one from inheriting an old close.
    quitting = false;
    setWindowAddress(this);
}

Window::~Window() {
    if (hwnd) platform::windowing().destroyWindow(hwnd);
    if (WindowAddress() == this) setWindowAddress(nullptr);
}

void Window::Delete() { delete this; }

WindowHandle Window::setup() {
    platform::Windowing& windowing = platform::windowing();
    if (context->getInt(WINDOWED)) {
        style = platform::WindowStyle::windowed;
        // Always the display's windowed size: starting from the last window's outer size would grow
        // it by a frame on every reconfiguration, and take a full-screen size into a window.
        platform::Size outer = windowing.outerSize({windowedWidth(), windowedHeight()}, style);
        width = outer.width;
        height = outer.height;
    } else {
        width = context->getInt(DISPLAY_WIDTH);
        height = context->getInt(DISPLAY_HEIGHT);
        style = platform::WindowStyle::fullScreen;
    }
    context->setInt(WINDOW_WIDTH, width);
    context->setInt(WINDOW_HEIGHT, height);

    platform::WindowRequest request;
    const std::wstring& title = presentationInUse().windowTitle;
    request.title = title.empty() ? defaultTitle : title.c_str();
    request.style = style;
    request.size = {width, height};
    request.display = context->getInt(SELECTED_ADAPTER);
    request.procedure = windowProcedure;
    hwnd = windowing.createWindow(request);
    if (hwnd) {
        windowing.showWindow(hwnd, showCommand);
        publishClientSize();
    } else {
        error(L"Window::10 Failed to create application window");
    }
    return hwnd;
}

bool Window::processMessage(int& exitCode, bool& keepRunning) {
    platform::Windowing& windowing = platform::windowing();
    platform::Message message;
    if (!windowing.peekMessage(message)) return false;
    if (message.id == platform::messageQuit) {
        exitCode = static_cast<int>(message.wParam);
        keepRunning = false;
        return true;
    }
    windowing.dispatchMessage(message);
    return true;
}

void Window::wait() { platform::windowing().waitMessage(); }

void Window::waitAtMost(std::uint32_t milliseconds) { platform::windowing().waitMessage(milliseconds); }

int Window::refreshRate() { return hwnd ? platform::windowing().refreshRate(hwnd) : 0; }

void Window::resize() {
    if (!hwnd) return;
    platform::Windowing& windowing = platform::windowing();
    platform::Size client = windowing.clientSize(hwnd);
    // A minimised window has no client area, and its shape is the one it comes back with: the last
    // real size stays, so the scene is not drawn for a square window after the restore.
    if (client.width <= 0 || client.height <= 0) return;
    platform::Size outer = windowing.outerSize(client, style);
    context->setInt(WINDOW_WIDTH, std::max(outer.width, 1));
    context->setInt(WINDOW_HEIGHT, std::max(outer.height, 1));
    publishClientSize();
}

void Window::publishClientSize() {
    platform::Size client = platform::windowing().clientSize(hwnd);
    if (client.width <= 0 || client.height <= 0) return;
    context->setInt(CLIENT_WIDTH, client.width);
    context->setInt(CLIENT_HEIGHT, client.height);
}

void Window::activate() {
    if (hwnd) platform::windowing().postMessage(hwnd, platform::messageActivateApp, 1, 0);
}

void Window::showError(const wchar_t* text) {
    // Also skipped once a close request has destroyed the window the handle names.
    platform::Windowing& windowing = platform::windowing();
    if (windowing.isWindow(hwnd)) windowing.messageBox(hwnd, text, L"Error");
}

void Window::release() {
    if (!hwnd) return;
    platform::windowing().destroyWindow(hwnd);
    showCommand = platform::show;
    hwnd = nullptr;
}
