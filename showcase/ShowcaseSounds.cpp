// The showcase's sounds on the audio subsystem. Built when VELMORA_SHOWCASE_SOUNDS is on.
#include "showcase/ShowcaseSounds.h"

#include "audio/iSound.h"
#include "core/iContext.h"
#include "showcase/RepeatGuard.h"
#include "showcase/ShowcasePlaces.h"

namespace showcase {

namespace {

// Sound kinds: 0 and 1 are heard from where their frame is, 2 the same everywhere.
constexpr int POSITIONAL = 0, LOCAL = 1, GLOBAL = 2;
constexpr float NO_CONE = 360;
// A quarter turn about y aims a frame's z axis along +x; three quarters along -x.
constexpr float QUARTER_TURN = 1.5707963f;

class AudibleSounds final : public ShowcaseSounds {
public:
    AudibleSounds(const iContext& context, iFrame* objectCarrier, const SoundIndicators& indicators)
        : clonedIndicator(indicators.clonedLeft) {
        auto file = [&](SoundSlot slot) { return context.getText(SOUND_FILES, slot); };
        sounds[BACKGROUND] = CreateSound(file(BACKGROUND), GLOBAL, true, true, NO_CONE);
        sounds[DISCRETE] = CreateSound(file(DISCRETE), GLOBAL, false, false, NO_CONE);
        sounds[OBJECT] = CreateSound(file(OBJECT), POSITIONAL, true, true, NO_CONE);
        sounds[LOCAL_LEFT] = CreateSound(file(LOCAL_LEFT), LOCAL, true, true, LOCAL_CONE);
        sounds[LOCAL_RIGHT] = CreateSound(file(LOCAL_RIGHT), LOCAL, true, true, LOCAL_CONE);

        // The object sound rides on the right box; the local ones face the middle of the scene.
        if (objectCarrier) sounds[OBJECT]->attachTo(objectCarrier);
        sounds[LOCAL_LEFT]->translate(LOCAL_LEFT_AT.x, LOCAL_LEFT_AT.y, LOCAL_LEFT_AT.z);
        sounds[LOCAL_LEFT]->rotatey(QUARTER_TURN);
        sounds[LOCAL_RIGHT]->translate(LOCAL_RIGHT_AT.x, LOCAL_RIGHT_AT.y, LOCAL_RIGHT_AT.z);
        sounds[LOCAL_RIGHT]->rotatey(-QUARTER_TURN);

        for (int i = 0; i < SOUND_SLOTS; ++i) sounds[i]->setIndicator(indicators.slot[i]);
    }

    void update(const iContext& context, int now) override {
        // The sounds guard themselves against a held key.
        if (context.actionPressed(TOGGLE_BACKGROUND_SOUND)) sounds[BACKGROUND]->toggle(now);
        if (context.actionPressed(EXPLOSION_SOUND)) sounds[DISCRETE]->play(now);
        if (!clone && context.actionPressed(CLONE_LEFT_SOUND) && cloneGuard.accept(now)) {
            clone = Clone(sounds[LOCAL_LEFT]);
            if (clone) clone->setIndicator(clonedIndicator);
        }
    }

private:
    // The audio coordinator owns the sounds; these are handles.
    iSound* sounds[SOUND_SLOTS] = {};
    iSound* clone = nullptr;
    iText* clonedIndicator;
    RepeatGuard cloneGuard;
};

}  // namespace

std::unique_ptr<ShowcaseSounds> createShowcaseSounds(const iContext& context, iFrame* objectCarrier,
                                                     const SoundIndicators& indicators) {
    return std::make_unique<AudibleSounds>(context, objectCarrier, indicators);
}

}  // namespace showcase
