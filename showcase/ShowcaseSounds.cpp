#include "showcase/ShowcaseSounds.h"

#include <numbers>

#include "audio/iSound.h"
#include "core/iContext.h"
#include "showcase/ShowcasePlaces.h"

namespace showcase {

namespace {

// Sound kinds: 0 and 1 are heard from where their frame is, 2 the same everywhere.
constexpr int POSITIONAL = 0, LOCAL = 1, GLOBAL = 2;
constexpr float NO_CONE = 360;
// A quarter turn about y aims a frame's z axis along -x; the opposite turn along +x.
constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2;

}  // namespace

ShowcaseSounds::ShowcaseSounds(const iContext& context, iFrame* objectCarrier, const SoundIndicators& indicators)
    : clonedIndicator(indicators.clonedLeft) {
    auto file = [&](SoundSlot s) { return context.getText(SOUND_FILES, s); };
    slot[BACKGROUND] = CreateSound(file(BACKGROUND), GLOBAL, true, true, NO_CONE);
    slot[DISCRETE] = CreateSound(file(DISCRETE), GLOBAL, false, false, NO_CONE);
    slot[OBJECT] = CreateSound(file(OBJECT), POSITIONAL, true, true, NO_CONE);
    slot[LOCAL_LEFT] = CreateSound(file(LOCAL_LEFT), LOCAL, true, true, LOCAL_CONE);
    slot[LOCAL_RIGHT] = CreateSound(file(LOCAL_RIGHT), LOCAL, true, true, LOCAL_CONE);

    // Attaching keeps a frame's place in the world, so the object sound goes to the box's centre
    // first and rides there after.
    if (objectCarrier) {
        const Vector at = objectCarrier->position();
        slot[OBJECT]->translate(at.x, at.y, at.z);
        slot[OBJECT]->attachTo(objectCarrier);
    }
    // The local sounds face the middle of the scene.
    slot[LOCAL_LEFT]->translate(LOCAL_LEFT_AT.x, LOCAL_LEFT_AT.y, LOCAL_LEFT_AT.z);
    slot[LOCAL_LEFT]->rotatey(-QUARTER_TURN);
    slot[LOCAL_RIGHT]->translate(LOCAL_RIGHT_AT.x, LOCAL_RIGHT_AT.y, LOCAL_RIGHT_AT.z);
    slot[LOCAL_RIGHT]->rotatey(QUARTER_TURN);

    for (int i = 0; i < SOUND_SLOTS; ++i) slot[i]->setIndicator(indicators.slot[i]);
}

void ShowcaseSounds::update(const iContext& context, int now) {
    // The sounds guard themselves against a held key.
    if (context.actionPressed(ACTION_TOGGLE_BACKGROUND_SOUND)) slot[BACKGROUND]->toggle(now);

    // Each accepted request plays the sound again from its start, cutting short one still sounding;
    // the segment keeps the decoded sound, so nothing is read again.
    if (context.actionPressed(ACTION_EXPLOSION_SOUND)) slot[DISCRETE]->play(now);

    if (!clone && context.actionPressed(ACTION_CLONE_LEFT_SOUND) && cloneGuard.accept(now)) {
        clone = Clone(slot[LOCAL_LEFT]);
        if (clone) clone->setIndicator(clonedIndicator);
    }
}

}  // namespace showcase
