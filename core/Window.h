#pragma once
// The application's single top-level window: created from the choices in the context, it pumps the
// messages of the engine's loop, shows error boxes, and its procedure turns activation, size, close
// and the keys Esc and F1 into engine calls.
#include "core/iWindow.h"
#include "platform/Windowing.h"

class Window final : public iWindow {
public:
    Window(InstanceHandle instance, int showCommand, iContext* context);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowHandle setup() override;
    bool processMessage(int& exitCode, bool& keepRunning) override;
    void wait() override;
    void resize() override;
    void activate() override;
    void showError(const wchar_t* text) override;
    void release() override;
    void Delete() override;
    void waitAtMost(std::uint32_t milliseconds) override;
    int refreshRate() override;

private:
    ~Window();
    // CLIENT_WIDTH and CLIENT_HEIGHT, for whoever maps a client point into the scene.
    void publishClientSize();

    iContext* context;
    InstanceHandle instance;
    WindowHandle hwnd = nullptr;
    int showCommand;
    int width = 800;
    int height = 600;
    // Windowed (resizable frame) or full screen (borderless and above the others).
    platform::WindowStyle style = platform::WindowStyle::windowed;
};
