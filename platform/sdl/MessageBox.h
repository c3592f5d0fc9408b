#pragma once
#include <SDL.h>

namespace platform {

// SDL's simple message box, returning once it is closed. Under X, SDL shows the box from a child
// process it forks, which also holds the program's own X connection: a program ended by a signal
// while the box waits left the box, and its own window, on the screen for as long as that child
// lived. Here the child ends with the program, and both go.
void showMessageBox(Uint32 flags, const char* caption, const char* text, SDL_Window* owner);

}  // namespace platform
