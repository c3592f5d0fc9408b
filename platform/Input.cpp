/*
 * Keeps one process-wide factory pointer; createInputSystem calls it, or falls back to quiet input
 * while it is null.
 */
#include "platform/Input.h"

#include "platform/fallback/Fallbacks.h"

namespace platform {

namespace {
InputFactory installed = nullptr;
}  // namespace

void useInput(InputFactory factory) { installed = factory; }

std::unique_ptr<InputSystem> createInputSystem() {
    if (!installed) return createQuietInput();
    return installed();
}

}  // namespace platform
