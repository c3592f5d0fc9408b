#pragma once

namespace platform {

// The ALSA library prints its own lines to standard error when it finds no sound card (eight of them
// for a missing default device). The backend already says in one line that sound plays silently, so
// those lines are kept out of the terminal. Does nothing where the library is not installed; safe to
// call more than once.
void quietAlsaMessages();

}  // namespace platform
