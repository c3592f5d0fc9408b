/*
 * Hands out the installed clock, or the fallback steadyClock() while none is set.
 */
#include "platform/Clock.h"

#include "platform/fallback/Fallbacks.h"

namespace platform {

namespace {
Clock* current = nullptr;
}  // namespace

Clock& clock() { return current ? *current : steadyClock(); }
void useClock(Clock* c) { current = c; }

}  // namespace platform
