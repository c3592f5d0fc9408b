#pragma once
// The showcase's lights: a sun (distant), a warm point light and a cool spot light, each switched by
// its action, and a clone of the spot made on request with a switch of its own. Each shows its state
// in the heads-up display.
#include "core/Actions.h"
#include "platform/services/input/RepeatGuard.h"
#include "showcase/HudRows.h"

class iContext;
class iLight;

namespace showcase {

class ShowcaseLights {
public:
    // Creates the lights, all on, and their heads-up rows (rows 2 and 3).
    ShowcaseLights();
    void update(const iContext& context, int now);

    // The lighting coordinator owns the lights and the display the texts; these are handles.
    iLight* sun = nullptr;
    iLight* point = nullptr;
    iLight* spot = nullptr;
    iLight* clone = nullptr;  // none until "Clone SpotLight"
    Indicator sunState, pointState, spotState, cloneState;

private:
    platform::RepeatGuard cloneGuard;
};

}  // namespace showcase
