/*
 * Opens the audio engine and its mastering voice, sets up the positioner for the device's channels
 * and copies the camera from the context into the listener. The constructor already publishes the
 * object, so the card can be found while its engine is still null.
 */
#include "audio/SoundCard.h"

#include "audio/SoundCardAddress.h"
#include "core/Error.h"
#include "core/iContext.h"

namespace {
SoundCard* liveSoundCard = nullptr;

// Units per second of the world; the positional model of this system does not use it.
constexpr float SPEED_OF_SOUND = 343.5f;

platform::Point3 point(const Vector& v) { return {v.x, v.y, v.z}; }
}  // namespace

SoundCard* SoundCardAddress() { return liveSoundCard; }

SoundCard::SoundCard(iContext* c) : context(c) { liveSoundCard = this; }

SoundCard::~SoundCard() {
    release();
    // A card created later has replaced the pointer, which must then survive this one's
    // destruction.
    if (liveSoundCard == this) liveSoundCard = nullptr;
}

bool SoundCard::setup(WindowHandle) {
    engine = platform::createAudioEngine();
    if (!engine) {
        error(L"SoundCard::01 Failed to initialize XAudio2 engine");
        release();
        return false;
    }
    masteringVoice = engine->createMasteringVoice(0, 0);
    if (!masteringVoice) {
        error(L"SoundCard::02 Failed to create Mastering Voice");
        release();
        return false;
    }
    platform::DeviceDetails details;
    std::uint32_t channelMask = engine->deviceDetails(0, details) ? details.channelMask : 0;
    platform::initializePositioner(channelMask, SPEED_OF_SOUND, x3d);
    update();
    // 50 is the neutral setting: volumeFactor and frequencyFactor both turn it into 1.
    context->setInt(SND_FREQUENCY, 50);
    context->setInt(SND_MAX_VOLUME, 100);
    context->setInt(SND_MIN_VOLUME, 0);
    context->setInt(SND_VOLUME, 50);
    return true;
}

void SoundCard::update() {
    listener.front = point(context->getVector(CAMERA_HEADING));
    listener.top = point(context->getVector(CAMERA_UP));
    listener.position = point(context->getVector(CAMERA_POSITION));
}

void SoundCard::release() {
    // The engine made this voice, so the voice goes first. Repeating the call is harmless, as
    // after a failed setup.
    masteringVoice.reset();
    engine.reset();
}

iSoundCard* CreateSoundCard(iContext* context) { return new SoundCard(context); }
