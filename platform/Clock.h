#pragma once
/// @file
/// Milliseconds as an unsigned 32-bit counter that wraps.
#include <cstdint>
#pragma GCC visibility push(default)

/// The platform contract: the interfaces the subsystems program against, and the functions that
/// install a backend for each area.
namespace platform {

/// The millisecond clock: a backend or a test installs one with useClock().
class Clock {
public:
    /// Destroys the clock.
    virtual ~Clock() = default;
    /// The counter now, in milliseconds; it wraps after 2^32.
    virtual std::uint32_t milliseconds() = 0;
};

/// Milliseconds from `then` to `now`, two readings of the counter as the components keep them (int):
/// the counter wraps, and reads negative past 2^31, so only the distance round the circle counts.
inline std::uint32_t millisecondsBetween(int then, int now) {
    return static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then);
}

/// The clock in use: a monotonic clock unless a backend or a test installs another.
Clock& clock();
/// Installs a clock (not owned); null returns to the monotonic clock. Either starts with nothing
/// skipped.
void useClock(Clock* c);
/// Moves every later reading of clock() on by `ms` at once: an offscreen run steps through the time
/// a display's frames would take without waiting for it, so what moves with time moves as on screen.
void skipClock(std::uint32_t ms);

}  // namespace platform

#pragma GCC visibility pop
