#include "platform/Audio.h"

#include "platform/fallback/Fallbacks.h"

namespace platform {

namespace {
AudioFactory installed = nullptr;
}  // namespace

void useAudio(AudioFactory factory) { installed = factory; }

std::unique_ptr<AudioEngine> createAudioEngine() {
    if (installed) return installed();
    return createUninstalledAudio();
}

std::uint32_t defaultChannelMask(int channels) {
    switch (channels) {
        case 1: return 0x4;    // centre
        case 2: return 0x3;    // left, right
        case 3: return 0x7;    // left, right, centre
        case 4: return 0x33;   // left, right, back left, back right
        case 5: return 0x37;   // 4.0 with a centre
        case 6: return 0x3F;   // 5.1
        case 7: return 0x13F;  // 6.1: 5.1 with a back centre
        case 8: return 0x63F;  // 7.1: 5.1 with side left and right
        default: return 0;
    }
}

}  // namespace platform
