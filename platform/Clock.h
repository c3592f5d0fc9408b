#pragma once
// Milliseconds as an unsigned 32-bit counter that wraps.
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t milliseconds() = 0;
};

// The clock in use: a monotonic clock unless a backend or a test installs another.
Clock& clock();
// Installs a clock (not owned); null returns to the monotonic clock.
void useClock(Clock* c);

}  // namespace platform
