#pragma once
// The showcase's five sound slots, each with its "+" / "o" state in the heads-up display:
// "Background" a global continuous sound ("Toggle Background Sound"), "Discrete" a global sound
// played once by "Explosion Sound", "Object" a positional continuous sound carried by the right box,
// "Local Left" and "Local Right" positional sounds with cones on either side of the scene ("Clone
// Left Sound" copies the left one). The files are the ones the dialog chose for the slots.
#include <memory>

#include "showcase/HudRows.h"

class iContext;
class iFrame;

namespace showcase {

enum SoundAction {
    CLONE_LEFT_SOUND = 4,
    TOGGLE_BACKGROUND_SOUND = 22,
    EXPLOSION_SOUND = 23,
};

enum SoundSlot { BACKGROUND, DISCRETE, OBJECT, LOCAL_LEFT, LOCAL_RIGHT, SOUND_SLOTS };

struct SoundIndicators {
    iText* slot[SOUND_SLOTS] = {};
    iText* clonedLeft = nullptr;
};

class ShowcaseSounds {
public:
    virtual ~ShowcaseSounds() = default;
    // The sound actions of this frame.
    virtual void update(const iContext& context, int now) = 0;
};

// objectCarrier: the frame the "Object" sound follows.
std::unique_ptr<ShowcaseSounds> createShowcaseSounds(const iContext& context, iFrame* objectCarrier,
                                                     const SoundIndicators& indicators);

}  // namespace showcase
