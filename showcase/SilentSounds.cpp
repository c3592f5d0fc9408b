// The showcase without sounds, while the audio subsystem has none to offer: the slots' states stay
// "o". Replaced by ShowcaseSounds.cpp when VELMORA_SHOWCASE_SOUNDS is on.
#include "showcase/ShowcaseSounds.h"

namespace showcase {

namespace {
class SilentSounds final : public ShowcaseSounds {
public:
    void update(const iContext&, int) override {}
};
}  // namespace

std::unique_ptr<ShowcaseSounds> createShowcaseSounds(const iContext&, iFrame*, const SoundIndicators&) {
    return std::make_unique<SilentSounds>();
}

}  // namespace showcase
