#include "audio/Sound.h"

#include <vector>

#include "audio/AudioAddress.h"
#include "audio/iAudio.h"
#include "audio/iSegment.h"
#include "core/Error.h"
#include "hud/iText.h"
#include "platform/Clock.h"

namespace {
// A discrete sound shows as ended this long after the request that started it.
constexpr unsigned DISCRETE_SHOWN = 2000;
constexpr int GLOBAL = SOUND_GLOBAL;
const wchar_t* const AUDIO_DIRECTORY = L"resources\\audio";
}  // namespace

Sound::Sound(const wchar_t* file, int k, bool isContinuous, bool isOn, float coneAngle)
    : kind(k), cone(coneAngle), on(isOn), playRequested(isContinuous && isOn), continuous(isContinuous) {
    registerWithCoordinator();
    segment = CreateSegment();
    setFile(file);
}

// The copy starts off because its new segment has no voice yet; the pending play turns it on in
// its first render. The indicator stays with the original.
Sound::Sound(const Sound& source)
    : iSound(source), fullPath(source.fullPath), name(source.name), kind(source.kind == 1 ? 0 : source.kind),
      cone(source.cone), on(false), playRequested(source.on), continuous(source.continuous),
      awaitingEnd(source.awaitingEnd) {
    registerWithCoordinator();
    segment = source.segment ? source.segment->clone() : nullptr;
}

Sound::~Sound() {
    if (segment) segment->Delete();
    if (iAudio* audio = AudioAddress())
        audio->remove(this);
    else
        error(L"Sound::90 Couldn't access the Audio Coordinator");
}

void Sound::registerWithCoordinator() {
    if (iAudio* audio = AudioAddress()) {
        if (!audio->add(this)) error(L"Sound::01 Couldn't add the sound to the Audio Coordinator");
    } else {
        error(L"Sound::00 Couldn't access the Audio Coordinator");
    }
}

void Sound::setFile(const wchar_t* file) {
    name = file ? file : L"";
    // Directory, separator and name: "a.wav" gives 15 + 1 + 5 = 21 characters, and the 22nd
    // element holds the terminator.
    int n = stringLength(AUDIO_DIRECTORY) + 1 + static_cast<int>(name.size());
    std::vector<wchar_t> joined(static_cast<std::size_t>(n) + 1);
    pathJoin(joined.data(), AUDIO_DIRECTORY, name.c_str(), n);
    fullPath = joined.data();
}

void Sound::change(const wchar_t* file) {
    if (!file) return;
    if (segment) {
        // The segment keeps its samples until release, so without it the next play would still use
        // the old file.
        segment->stop(this);
        segment->release();
    }
    setFile(file);
}

bool Sound::toggle(int now) {
    if (!toggleGuard.accept(now)) return false;
    // A play still pending does not count here, since on becomes true only once render carries it
    // out.
    if (on)
        stopRequested = true;
    else
        playRequested = true;
    return true;
}

bool Sound::play(int now) {
    if (!toggleGuard.accept(now)) return false;
    playRequested = true;
    return true;
}

void Sound::playAgain(int now) {
    toggleGuard.acceptedAt(now);
    playRequested = true;
}

bool Sound::stop(int now) {
    if (!toggleGuard.accept(now)) return false;
    stopRequested = true;
    return true;
}

void Sound::update() {
    // Every kind: a segment finishes a load from its worker here; only positional ones move the voice.
    if (segment) segment->update(this);
}

void Sound::render(int now) {
    // Stop goes first, so with both requests pending the voice stops, starts again and the sound
    // ends up on.
    if (stopRequested) {
        if (segment) segment->stop(this);
        stopRequested = false;
        on = false;
    }
    if (playRequested) {
        if (segment) segment->play(this, kind == GLOBAL, continuous);
        playRequested = false;
        stopRequested = false;
        on = true;
        awaitingEnd = !continuous;
    }
    // A play accepted at 1000 shows as ended in the first render after 3000.
    if (awaitingEnd && platform::millisecondsBetween(toggleGuard.lastAccepted(), now) > DISCRETE_SHOWN) {
        if (segment) segment->showStopped(this);
        awaitingEnd = false;
    }
}

void Sound::showState(bool playing) {
    if (indicator) indicator->set(playing ? L"+" : L"o");
}

void Sound::suspend() {
    if (segment) segment->stop(this);
    // Must read on before it is cleared. A discrete sound loses its pending play here.
    playRequested = continuous && (playRequested || on);
    on = false;
}

iSound* CreateSound(const wchar_t* file, int kind, bool continuous, bool on, float coneAngle) {
    return new Sound(file, kind, continuous, on, coneAngle);
}

iSound* Clone(const iSound* sound) { return sound ? sound->clone() : nullptr; }
