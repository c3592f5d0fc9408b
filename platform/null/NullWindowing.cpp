/*
 * Keeps windows as heap records whose addresses serve as handles, and passes a test's actions on
 * as messages through deliver. Destroying a window only clears its alive flag: window() still
 * finds the record, while calls that change a window go through live(), which asks isWindow first.
 * When the program waits, a hook runs in place of the user and has to bring the next message.
 */
#include "platform/null/NullWindowing.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
// Handles point at our records; nothing outside this file looks inside them.
WindowHandle handleOf(NullWindowing::Window* record) { return reinterpret_cast<WindowHandle>(record); }
}  // namespace

NullWindowing::~NullWindowing() {
    // Done here rather than left to the base destructor, where a virtual call would no longer
    // reach this class's destroyNative.
    for (WindowHandle w : liveWindows()) destroyWindow(w);
}

const NullWindowing::Window* NullWindowing::window(WindowHandle handle) const {
    for (const auto& record : records)
        if (handleOf(record.get()) == handle) return record.get();
    return nullptr;
}

NullWindowing::Window* NullWindowing::live(WindowHandle handle) {
    if (!isWindow(handle)) return nullptr;
    return const_cast<Window*>(window(handle));
}

WindowHandle NullWindowing::lastWindow() const { return records.empty() ? nullptr : handleOf(records.back().get()); }

int NullWindowing::windowCount() const { return static_cast<int>(liveWindows().size()); }

void NullWindowing::inject(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
    deliver({window, id, wParam, lParam});
}

void NullWindowing::resizeClient(WindowHandle handle, Size client) {
    Window* record = live(handle);
    if (!record) return;
    record->client = client;
    record->outer = outerSize(client, record->style);
    // Only an empty client area in both directions counts as minimized. The size travels packed,
    // width in the low 16 bits: 640 x 480 gives 0x01E00280, so a width above 65535 would spill
    // into the height.
    std::uintptr_t kind = client.width == 0 && client.height == 0 ? sizeMinimized : sizeRestored;
    inject(handle, messageSize, kind, client.width | (client.height << 16));
}

Size NullWindowing::outerSize(Size client, WindowStyle style) {
    if (style == WindowStyle::fullScreen) return client;
    return {client.width + frame.width, client.height + frame.height};
}

WindowHandle NullWindowing::createNative(const WindowRequest& request) {
    if (failCreate) return nullptr;
    auto record = std::make_unique<Window>();
    record->title = request.title;
    record->style = request.style;
    record->x = request.x;
    record->y = request.y;
    record->outer = request.size;
    // The requested size is the outer one. The outer size of an empty client is the border alone:
    // with a frame of 16 x 39, a request of 656 x 519 leaves a client of 640 x 480; full screen
    // has no border.
    Size border = outerSize({0, 0}, request.style);
    record->client = {request.size.width - border.width, request.size.height - border.height};
    // Growing the vector moves the pointers, not the records, so handles given out earlier stay
    // valid.
    records.push_back(std::move(record));
    return handleOf(records.back().get());
}

void NullWindowing::destroyNative(WindowHandle handle) {
    for (auto& record : records)
        if (handleOf(record.get()) == handle) record->alive = false;
}

void NullWindowing::showWindow(WindowHandle handle, int showCommand) {
    if (Window* record = live(handle)) record->showCommand = showCommand;
}

Size NullWindowing::clientSize(WindowHandle handle) {
    Window* record = live(handle);
    return record ? record->client : Size{};
}

void NullWindowing::hideCursor(WindowHandle handle) {
    if (Window* record = live(handle)) record->cursorHidden = true;
}

void NullWindowing::messageBox(WindowHandle owner, const wchar_t* text, const wchar_t* caption) {
    boxes.push_back({owner, text, caption});
}

bool NullWindowing::waitNative() {
    ++waits;
    if (onWait) onWait();
    if (hasMessage()) return true;
    std::fputs("NullWindowing: waiting for a message that nothing will send\n", stderr);
    std::abort();
}

bool NullWindowing::waitNativeFor(std::uint32_t milliseconds) {
    timedWaits.push_back(milliseconds);
    if (onTimedWait) onTimedWait(milliseconds);
    // False means the time ran out with nothing sent.
    return hasMessage();
}

}  // namespace platform
