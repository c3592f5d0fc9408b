#pragma once
// A held key reads as pressed on every frame: an action that should happen once per press goes
// through a guard, which takes it only when more than its interval has passed since the guard last
// took one (not since it was last asked), so a short tap is never missed. The first use is always
// taken. Times are readings of the wrapping millisecond counter.
#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class RepeatGuard {
public:
    static constexpr std::uint32_t DEFAULT_INTERVAL = 500;  // milliseconds

    explicit constexpr RepeatGuard(std::uint32_t intervalMilliseconds = DEFAULT_INTERVAL)
        : interval(intervalMilliseconds) {}

    // True, and `now` becomes the last accepted use, when the action may take effect.
    bool accept(int now) {
        if (used && millisecondsBetween(last, now) <= interval) return false;
        acceptedAt(now);
        return true;
    }
    // Counts `now` as an accepted use: the guard holds from here.
    void acceptedAt(int now) {
        last = now;
        used = true;
    }
    // Forgets every use: the next is taken.
    void clear() { *this = RepeatGuard(interval); }
    // The last accepted use; 0 before the first.
    int lastAccepted() const { return last; }

private:
    std::uint32_t interval;
    int last = 0;
    bool used = false;
};

}  // namespace platform
