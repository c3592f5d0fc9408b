#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sdl/AlsaCards.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/SdlNoCardAudio.h"

namespace platform {

namespace {

// About 10 ms of output per callback at 48 kHz.
constexpr Uint16 CALLBACK_FRAMES = 512;

// SDL tries its drivers in turn. ALSA's, even with no card, starts a thread that watches for one, and
// stopping that thread when opening fails holds start-up for up to a tenth of a second. Where ALSA has
// no card and nobody chose a driver, only a sound server can play (one elsewhere, as PULSE_SERVER
// names): SDL tries the servers' drivers alone, which fail at once and quietly when there is none.
// (sndio and OSS reach the machine's cards through ALSA here.) Put back once SDL has chosen.
bool soundServersOnlyWithoutACard() {
    const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if ((chosen && *chosen) || alsaHasCard()) return false;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "pulseaudio" || name == "pipewire") drivers += (drivers.empty() ? "" : ",") + name;
    }
    return !drivers.empty() && SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override { close(); }

    bool open(int channels, int sampleRate, OutputFormat& got) override {
        close();
        quietAlsaMessages();
        const bool narrowed = soundServersOnlyWithoutACard();
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (narrowed) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (initialised) {
            audio = true;
            SDL_AudioSpec want{}, have{};
            want.freq = sampleRate ? sampleRate : 48000;
            want.format = AUDIO_S16SYS;
            want.channels = static_cast<Uint8>(channels ? channels : 2);
            want.samples = CALLBACK_FRAMES;
            want.callback = &SdlAudioDevice::fill;
            want.userdata = this;
            int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | (channels ? 0 : SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
            if (device != 0 && have.channels >= 1 && have.channels <= maxChannels) {
                got = {have.channels, have.freq};
                return true;
            }
            std::fprintf(stderr, "velmora: no audio output (%s); sound plays silently\n", SDL_GetError());
            close();
        } else {
            // SDL's own error names the last driver it tried, not why none could play.
            std::fprintf(stderr, "velmora: no audio output (%s); sound plays silently\n",
                         narrowed ? "no sound card, and no sound server answered" : SDL_GetError());
        }
        silent = std::make_unique<NoCardAudioDevice>();
        return silent->open(channels, sampleRate, got);
    }

    void start(std::shared_ptr<Mixer> m) override {
        if (silent) {
            silent->start(std::move(m));
            return;
        }
        // SDL opens devices paused, so the mixer is in place before the first callback
        // dereferences it.
        mixer = std::move(m);
        SDL_PauseAudioDevice(device, 0);
    }

    void close() override {
        if (silent) {
            silent->close();
            silent.reset();
        }
        // Closing waits for a callback under way, so the mixer is not touched afterwards.
        if (device != 0) SDL_CloseAudioDevice(device);
        // Clearing the handle and the flag below makes a second close harmless.
        device = 0;
        mixer.reset();
        if (audio) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio = false;
            // The last SDL area to go releases what SDL keeps for the whole process.
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
    }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        auto* me = static_cast<SdlAudioDevice*>(self);
        Mixer& mix = *me->mixer;
        // A frame holds one 2-byte sample per channel: 2048 bytes in stereo are 512 frames.
        int frames = bytes / (2 * mix.channels());
        mix.render(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    SDL_AudioDeviceID device = 0;
    bool audio = false;
    std::shared_ptr<Mixer> mixer;
    std::unique_ptr<NoCardAudioDevice> silent;
};

std::unique_ptr<AudioEngine> createSdlEngine() { return std::make_unique<MixerEngine>(std::make_unique<SdlAudioDevice>()); }

}  // namespace

void useSdlAudio() { useAudio(createSdlEngine); }

}  // namespace platform
