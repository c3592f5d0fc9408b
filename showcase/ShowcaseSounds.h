#pragma once
// The showcase's five sound slots, each with its "+" / "o" state in the heads-up display:
// "Background" a global continuous sound ("Toggle Background Sound"), "Discrete" a global sound
// played once by each "Explosion Sound", "Object" a positional continuous sound carried by the right
// box, "Local Left" and "Local Right" positional sounds with cones on either side of the scene ("Clone
// Left Sound" copies the left one). The files are the ones the dialog chose for the slots.
#include "core/Actions.h"
#include "platform/services/input/RepeatGuard.h"

class iContext;
class iFrame;
class iSound;
class iText;

namespace showcase {

enum SoundSlot { BACKGROUND, DISCRETE, OBJECT, LOCAL_LEFT, LOCAL_RIGHT, SOUND_SLOTS };

struct SoundIndicators {
    iText* slot[SOUND_SLOTS] = {};
    iText* clonedLeft = nullptr;
};

class ShowcaseSounds {
public:
    // Creates the sounds; the continuous ones start at the first frame. objectCarrier: the frame the
    // "Object" sound rides on.
    ShowcaseSounds(const iContext& context, iFrame* objectCarrier, const SoundIndicators& indicators);
    // The sound actions of this frame.
    void update(const iContext& context, int now);

    // The audio coordinator owns the sounds; these are handles.
    iSound* slot[SOUND_SLOTS] = {};
    iSound* clone = nullptr;  // none until "Clone Left Sound"

private:
    iText* clonedIndicator;
    platform::RepeatGuard cloneGuard;
};

}  // namespace showcase
