/*
 * Runs the message queue and the window bookkeeping on top of a backend's native calls. Native
 * events enter through deliver, the program's own messages through postMessage; peekMessage takes
 * them out in order and dispatchMessage looks up the procedure to call. Creation and destruction
 * bypass the queue and call the procedure directly. The procedure map decides whether a window is
 * live, while the order vector keeps creation order.
 */
#include "platform/Windowing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Windowing* installed = nullptr;
}

Windowing& windowing() {
    if (!installed) {
        std::fputs("velmora: no windowing backend installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void useWindowing(Windowing* backend) { installed = backend; }

WindowHandle Windowing::createWindow(const WindowRequest& request) {
    WindowHandle window = createNative(request);
    if (!window) return nullptr;
    procedures[window] = request.procedure;
    order.push_back(window);
    // The window is registered before this call, so its procedure can already post to it.
    if (request.procedure) request.procedure(window, messageCreate, 0, 0);
    return window;
}

void Windowing::destroyWindow(WindowHandle window) {
    auto found = procedures.find(window);
    if (found == procedures.end()) return;
    WindowProcedure procedure = found->second;
    // Forget it first, so a procedure that destroys it again while handling messageDestroy is harmless.
    procedures.erase(found);
    order.erase(std::remove(order.begin(), order.end(), window), order.end());
    if (procedure) procedure(window, messageDestroy, 0, 0);
    // The window has been unregistered since before messageDestroy, so its procedure could not
    // queue anything new for it; the native window still exists while that procedure runs.
    std::erase_if(queue, [window](const Message& m) { return m.window == window; });
    destroyNative(window);
}

bool Windowing::isWindow(WindowHandle window) const { return window && procedures.contains(window); }

bool Windowing::postMessage(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!isWindow(window)) return false;
    queue.push_back({window, id, wParam, lParam});
    return true;
}

void Windowing::postQuit(int exitCode) {
    quitPending = true;
    quitCode = exitCode;
}

void Windowing::deliver(const Message& message) {
    if (isWindow(message.window)) queue.push_back(message);
}

bool Windowing::peekMessage(Message& message) {
    pumpNative();
    if (!queue.empty()) {
        message = queue.front();
        queue.pop_front();
        return true;
    }
    // The quit is a flag rather than a queue entry: with two messages queued it is the third one
    // taken, and a second postQuit before then only replaces the exit code.
    if (quitPending) {
        quitPending = false;
        message = {nullptr, messageQuit, static_cast<std::uintptr_t>(quitCode), 0};
        return true;
    }
    return false;
}

void Windowing::waitMessage() {
    // Loops because a native event may bring no message.
    while (!hasMessage())
        if (!waitNative()) return;
}

bool Windowing::waitMessage(std::uint32_t milliseconds) {
    if (!hasMessage()) waitNativeFor(milliseconds);
    return hasMessage();
}

std::intptr_t Windowing::dispatchMessage(const Message& message) {
    auto found = procedures.find(message.window);
    if (found == procedures.end() || !found->second) return 0;
    return found->second(message.window, message.id, message.wParam, message.lParam);
}

std::intptr_t Windowing::defaultProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t, std::intptr_t) {
    if (id == messageClose) destroyWindow(window);
    return 0;
}

std::vector<WindowHandle> Windowing::liveWindows() const { return order; }

}  // namespace platform
