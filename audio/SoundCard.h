#pragma once
// Owns the audio engine, its mastering voice and the listener of positional sound; moves the listener
// to the current camera every frame. Segments reach it through SoundCardAddress().
#include <memory>

#include "audio/iSoundCard.h"
#include "platform/Audio.h"
#include "platform/services/audio/AudioPositioning.h"

class SoundCard : public iSoundCard {
public:
    explicit SoundCard(iContext* context);
    bool setup(WindowHandle window) override;
    void update() override;
    void release() override;
    void Delete() override { delete this; }
    virtual ~SoundCard();

    iContext* settings() const { return context; }
    // Null while there is no engine or mastering voice.
    platform::AudioEngine* audioEngine() const { return engine.get(); }
    platform::MasteringVoice* mastering() const { return masteringVoice.get(); }
    const platform::SoundPositioner& positioner() const { return x3d; }
    const platform::SoundListener& soundListener() const { return listener; }

private:
    iContext* context;
    std::unique_ptr<platform::AudioEngine> engine;
    platform::SoundPositioner x3d{};
    platform::SoundListener listener{};
    std::unique_ptr<platform::MasteringVoice> masteringVoice;
};
