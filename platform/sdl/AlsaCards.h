#pragma once

namespace platform {

// Whether ALSA sees a sound card: a cheap look at the cards' control devices, no device is opened.
// True where the library is missing or cannot say (SDL then decides as usual).
bool alsaHasCard();

}  // namespace platform
