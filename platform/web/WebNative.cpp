// Stands in for sdl/AlsaMessages.cpp, sdl/XWakeupErrors.cpp and sdl/MessageBox.cpp in the browser: what
// the desktop backends do about the machine's own libraries (ALSA's messages and cards, X's errors, message boxes
// from a child process) has no counterpart in a page.
#include <cstdio>

#include "platform/sdl/AlsaCards.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/XWakeupErrors.h"

namespace platform {

void quietAlsaMessages() {}
// The browser's audio is the page's: SDL's own choice stands.
bool alsaHasCard() { return true; }
void tolerateWakeupsBeneathVideo() {}
void tolerateWakeupsOverVideo() {}

// A modal box would stop the page; the message goes to the console instead.
void showMessageBox(Uint32, const char* caption, const char* text, SDL_Window*) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace platform
