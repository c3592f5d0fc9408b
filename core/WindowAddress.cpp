// The process-wide pointer to the live window component.
#include "core/WindowAddress.h"
#include "core/iWindow.h"

namespace {
iWindow* liveWindow = nullptr;
}

iWindow* WindowAddress() { return liveWindow; }
void setWindowAddress(iWindow* window) { liveWindow = window; }
