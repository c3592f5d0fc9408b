#pragma once
// The real audio backend: the shared mixer on SDL's audio thread, or, where no output device can be
// opened (a server, a container), on the no-card device (SdlNoCardAudio) that takes samples at real
// time, so voices still play, loop and end as usual.

namespace platform {

// Installs the backend: call once in main(), before the sound card is set up.
void useSdlAudio();

}  // namespace platform
