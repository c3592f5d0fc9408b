#pragma once
// The built-in fallbacks: what an area of the platform runs while no backend is installed for it. The
// contracts' install functions return to these when given null (useAudio, useInput, useClock); the
// real backends live in sdl/, gl/, text/ and dialog/, the headless ones for tests in null/. The other
// areas have none: no graphics system, no dialog (the program runs unattended), no text raster, and
// windowing must be installed; files are the working directory's (Files.h).
#include <memory>

namespace platform {

class AudioEngine;
class InputSystem;
class Clock;

// Audio: an output of the format asked for (stereo at 48 kHz by default) that nothing ever pulls, so
// voices exist and keep their state but nothing plays.
std::unique_ptr<AudioEngine> createUninstalledAudio();
// Input: a keyboard and a mouse that accept everything and never report anything; no controllers.
std::unique_ptr<InputSystem> createQuietInput();
// The clock: the system's monotonic clock.
Clock& steadyClock();

}  // namespace platform
