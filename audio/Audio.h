#pragma once
// Keeps the live sounds (at most 20), passes the engine's per-frame calls on to them, and turns the
// volume and speed actions into the context's settings.
#include "audio/iAudio.h"
#include "platform/services/input/RepeatGuard.h"
#include "math/SlotList.h"

class Audio : public iAudio {
public:
    static constexpr int MAX_SOUNDS = 20;

    explicit Audio(iContext* context);
    bool initialize(int now) override;
    bool add(iSound* sound) override { return sounds.add(sound); }
    void reset(int now) override { lastUpdate = now; }
    void restore(int now) override;
    void update(int now) override;
    void render(int now) override;
    void suspend() override;
    bool remove(iSound* sound) override { return sounds.remove(sound); }
    void Delete() override { delete this; }
    // Deletes every sound still registered.
    virtual ~Audio();

    int places() const { return sounds.count(); }
    iSound* place(int i) const { return sounds.at(i); }

private:
    void stepVolume(int direction);

    iContext* context;
    SlotList<iSound, MAX_SOUNDS> sounds;
    int frequency = 0;
    int maxVolume = 0, minVolume = 0, volumeStep = 0, volume = 0;
    int lastUpdate = 0;
    // The volume and speed keys share one guard.
    platform::RepeatGuard keyGuard;
};
