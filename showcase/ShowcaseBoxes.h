#pragma once
// What the box actions do: roll the left and right boxes, spin the left box or the top box (its child
// goes round with it) while the keys are held; clone the right box; detach the child box from the top
// box and attach it again, where it stands in the world either way.
#include "core/Actions.h"
#include "platform/services/input/RepeatGuard.h"
#include "showcase/ShowcaseWorld.h"

class iContext;

namespace showcase {

// Radians a held action turns a box per millisecond.
inline constexpr float TURN_RATE = 0.0015f;

class ShowcaseBoxes {
public:
    explicit ShowcaseBoxes(const World& world) : world(world) {}
    // delta: milliseconds since the previous update.
    void update(const iContext& context, int now, int delta);

    bool childAttached() const { return attached; }
    int clones() const { return cloneCount; }
    iObject* lastClone() const { return newest; }

private:
    const World& world;
    bool attached = true;
    int cloneCount = 0;
    iObject* newest = nullptr;  // owned by the scene coordinator
    platform::RepeatGuard cloneGuard;
};

}  // namespace showcase
