#include "showcase/ShowcaseBoxes.h"

#include "core/iContext.h"
#include "scene/iObject.h"
#include "showcase/ShowcasePlaces.h"

namespace showcase {

void ShowcaseBoxes::update(const iContext& context, int now, int delta) {
    const float turn = TURN_RATE * static_cast<float>(delta);
    if (context.actionPressed(ACTION_ROLL_BOXES)) {
        world.leftBox->rotatez(turn);
        world.rightBox->rotatez(turn);
    }
    if (context.actionPressed(ACTION_SPIN_LEFT_BOX)) world.leftBox->rotatey(turn);
    if (context.actionPressed(ACTION_SPIN_TOP_BOX)) world.topBox->rotatey(turn);

    // Each clone stands one step above the last, turned as the right box is at that moment.
    if (context.actionPressed(ACTION_CLONE_RIGHT_BOX) && cloneGuard.accept(now)) {
        if (iObject* clone = Clone(world.rightBox)) {
            ++cloneCount;
            clone->translate(0, CLONE_STEP * static_cast<float>(cloneCount), 0);
            newest = clone;
        }
    }

    // Both keep the child where it is in the world; only what carries it changes. Repeating either
    // would only add rounding, so each acts on a change of state.
    if (attached && context.actionPressed(ACTION_DETACH_CHILD_BOX)) {
        world.childBox->attachTo(nullptr);
        attached = false;
    } else if (!attached && context.actionPressed(ACTION_ATTACH_CHILD_BOX)) {
        world.childBox->attachTo(world.topBox);
        attached = true;
    }
}

}  // namespace showcase
