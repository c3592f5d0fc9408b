#include "platform/Clock.h"

#include "platform/fallback/Fallbacks.h"

namespace platform {

namespace {
Clock* current = nullptr;
std::uint32_t skipped = 0;

// The installed clock, or the monotonic one, and what has been skipped on top of it.
class SkippingClock final : public Clock {
public:
    std::uint32_t milliseconds() override {
        return (current ? *current : steadyClock()).milliseconds() + skipped;
    }
};
SkippingClock reading;
}  // namespace

Clock& clock() { return reading; }
void useClock(Clock* c) {
    current = c;
    skipped = 0;
}
void skipClock(std::uint32_t ms) { skipped += ms; }

}  // namespace platform
