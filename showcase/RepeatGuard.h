#pragma once
// A held key repeats: an action that should happen once per press takes effect again only when more
// than half a second has passed since it last did.
#include "platform/Clock.h"

class RepeatGuard {
public:
    static constexpr unsigned INTERVAL = 500;  // milliseconds

    // True, and remembers now, when the action may take effect.
    bool accept(int now) {
        if (platform::millisecondsBetween(last, now) <= INTERVAL) return false;
        last = now;
        return true;
    }

private:
    int last = 0;
};
