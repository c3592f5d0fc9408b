#include "audio/Audio.h"

#include <algorithm>

#include "audio/AudioAddress.h"
#include "audio/iSound.h"
#include "core/Actions.h"
#include "core/iContext.h"

namespace {
iAudio* liveAudio = nullptr;

constexpr int FREQUENCY_STEP = 5;
}  // namespace

iAudio* AudioAddress() { return liveAudio; }
void setAudioAddress(iAudio* audio) { liveAudio = audio; }

Audio::Audio(iContext* c) : context(c) { setAudioAddress(this); }

Audio::~Audio() {
    // Each sound unregisters itself as it goes, emptying its place.
    sounds.each([](iSound* sound) { sound->Delete(); });
    // A newer Audio may have taken the address since; it must not be cleared then.
    if (AudioAddress() == this) setAudioAddress(nullptr);
}

bool Audio::initialize(int now) {
    frequency = 50;
    maxVolume = context->getInt(SND_MAX_VOLUME);
    minVolume = context->getInt(SND_MIN_VOLUME);
    volume = context->getInt(SND_VOLUME);
    volumeStep = 5;
    lastUpdate = now;
    keyGuard.clear();
    return true;
}

void Audio::restore(int now) {
    sounds.each([now](iSound* sound) { sound->restore(now); });
    lastUpdate = now;
}

// Takes -1 or +1 and clamps to the limits read in initialize: with a maximum of 100, 98 goes to
// 103 and is held at 100.
void Audio::stepVolume(int direction) {
    volume += direction * volumeStep;
    if (volume > maxVolume)
        volume = maxVolume;
    else if (volume < minVolume)
        volume = minVolume;
    context->setInt(SND_VOLUME, volume);
}

void Audio::update(int now) {
    const bool down = context->frameworkActionPressed(ACTION_DECREASE_VOLUME),
               up = context->frameworkActionPressed(ACTION_INCREASE_VOLUME);
    const bool slower = context->frameworkActionPressed(ACTION_SLOW_DOWN_SOUND),
               faster = context->frameworkActionPressed(ACTION_SPEED_UP_SOUND);
    // The guard runs from the last step taken, so a tap between two frames' looks is still taken.
    if ((down || up || slower || faster) && keyGuard.accept(now)) {
        if (down) stepVolume(-1);
        if (up) stepVolume(+1);
        // Slowing down wins when both are held.
        if (slower) {
            frequency = std::max(0, frequency - FREQUENCY_STEP);
            context->setInt(SND_FREQUENCY, frequency);
        } else if (faster) {
            frequency = std::min(100, frequency + FREQUENCY_STEP);
            context->setInt(SND_FREQUENCY, frequency);
        }
    }
    sounds.each([](iSound* sound) { sound->update(); });
    lastUpdate = now;
}

void Audio::render(int now) {
    sounds.each([now](iSound* sound) { sound->render(now); });
}

void Audio::suspend() {
    sounds.each([](iSound* sound) { sound->suspend(); });
}

// The caller owns the result and ends it with Delete.
iAudio* CreateAudio(iContext* context) { return new Audio(context); }
