// Minimal sound card until audio output lands: its setup only writes the audio defaults.
#include "audio/iSoundCard.h"
#include "core/iContext.h"

namespace {
class SoundCard final : public iSoundCard {
public:
    explicit SoundCard(iContext* c) : context(c) {}
    bool setup(WindowHandle) override {
        context->setInt(SND_FREQUENCY, 50);
        context->setInt(SND_MAX_VOLUME, 100);
        context->setInt(SND_MIN_VOLUME, 0);
        context->setInt(SND_VOLUME, 50);
        return true;
    }
    void update() override {}
    void release() override {}
    void Delete() override { delete this; }

private:
    iContext* context;
};
}  // namespace

iSoundCard* CreateSoundCard(iContext* context) { return new SoundCard(context); }
