#pragma once
// A held key repeats: an action that should happen once per press takes effect again only when more
// than half a second has passed since it last did.

class RepeatGuard {
public:
    static constexpr int INTERVAL = 500;  // milliseconds

    // True, and remembers now, when the action may take effect.
    bool accept(int now) {
        // The millisecond counter wraps, and reads negative past 2^31: only the distance round the
        // circle counts.
        if (static_cast<unsigned>(now) - static_cast<unsigned>(last) <= INTERVAL) return false;
        last = now;
        return true;
    }

private:
    int last = 0;
};
