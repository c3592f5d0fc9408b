#pragma once
// Headless audio for tests: the shared mixer writing into memory, advanced by the test, with failures
// on demand. Of the three silent outputs, the one whose samples a test reads; fallback/UninstalledAudio
// runs while no backend is installed, sdl/SdlNoCardAudio is the real backend without a sound card.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/support/audio/AudioMixer.h"

namespace platform {

class NullAudioState {
public:
    // The output device's format (what a mastering voice asking for 0 gets).
    int channels = 2;
    int sampleRate = 48000;

    // Injected faults.
    bool failEngine = false;
    bool failMasteringVoice = false;
    bool failSourceVoice = false;
    bool failSubmit = false;

    // Voices created so far (source voices), mastering voices opened.
    int sourceVoicesCreated = 0;
    int masteringVoicesOpened = 0;

    // Mixes the next frames of the open mastering voice (interleaved); silence when none is open.
    std::vector<std::int16_t> render(int frames);
    // The open mastering voice's mixer, or null.
    std::shared_ptr<Mixer> mixer() const { return current; }

    // Backend use.
    std::shared_ptr<Mixer> current;
};

NullAudioState& nullAudio();
// Installs the headless backend and starts it afresh: stereo at 48 kHz, no faults.
void useNullAudio();

}  // namespace platform
