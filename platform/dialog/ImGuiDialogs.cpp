#include "platform/dialog/ImGuiDialogs.h"

#include <optional>

#include "platform/dialog/ImGuiDialog.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebCanvas.h"
#endif

namespace platform {

namespace {
// Frames drawn after something happened: ImGui settles hover and dropped lists over a frame or two.
constexpr int framesAfterInput = 3;
// The longest sleep between looks at the queue (and frames) while nothing happens.
constexpr int idleMilliseconds = 500;

// True when an event came within `milliseconds`.
bool waitForEvent(int milliseconds) {
#ifdef __EMSCRIPTEN__
    // The page hands its events over only while the program sleeps, in short naps so a key is soon seen.
    for (int slept = 0; slept < milliseconds; slept += 20) {
        web::sleepFor(20);
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
    }
    return false;
#else
    return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
#endif
}
}  // namespace

int ImGuiDialogs::run(const DialogTemplate& dialogTemplate, DialogProcedure procedure) {
    if (!windowing.available() || running) return -1;
    std::optional<int> quit;
    int code = -1;
    {
        ImGuiDialog dialog(dialogTemplate, procedure);
        if (!dialog.ready()) return -1;
        running = true;
        int listener = windowing.addListener([&dialog](const SDL_Event& event) { dialog.take(event); });
#ifdef __EMSCRIPTEN__
        // On the canvas the application's window shares, the dialog alone hears the keys and the mouse.
        windowing.giveEventsTo(listener);
#endif
        dialog.start();

        int frames = framesAfterInput;
        while (!dialog.ended()) {
            // The application's windows are serviced as the engine's loop would; the quit ends the
            // dialog and is handed on to that loop.
            Message message;
            while (!quit && windowing.peekMessage(message)) {
                if (message.id == messageQuit)
                    quit = static_cast<int>(message.wParam);
                else
                    windowing.dispatchMessage(message);
            }
            if (quit) {
                dialog.end(0);
                break;
            }
            if (dialog.handleInput()) frames = framesAfterInput;
            if (dialog.ended()) break;
            if (frames > 0) {
                dialog.draw();
                --frames;
            } else if (!waitForEvent(idleMilliseconds)) {
                // Quiet for a while: draw once more, as the pointer may have left without a word to us.
                frames = 1;
            }
        }

        windowing.giveEventsTo(0);
        windowing.removeListener(listener);
        running = false;
        code = dialog.code();
    }
    // The dialog's window is gone, whichever button closed it: the application's window has the
    // keyboard again and draws again, rather than staying behind the dialog's last picture.
    if (quit)
        windowing.postQuit(*quit);
    else
        windowing.takeFocusBack();
    return code;
}

}  // namespace platform
