#pragma once
// Browser build only, with no desktop counterpart: sdl/SdlWindowing, gl/GlDevice and the dialog call it
// where the desktop makes windows and contexts of their own. The page gives the program one canvas. In
// the browser every window of the program (the dialog's and the application's) is that canvas's one SDL
// window, and every GL user shares its one WebGL 2 context: both are made at the first call and kept
// until the program ends, since a second window or context on the same canvas would take the first
// one's events.
#include <SDL.h>

namespace platform::web {

// The canvas's window, at the canvas's size when first made.
SDL_Window* canvasWindow();
// The WebGL 2 context on it (made current at the first call); null when the browser offers none.
SDL_GLContext canvasContext();

// Hands the browser the rest of this task and sleeps `milliseconds` (the program's own loops run under
// Asyncify, so a wait is a return to the page's event loop).
void sleepFor(unsigned milliseconds);
// A frame went to the canvas: the page is told how long the program worked on it since it last had its
// turn back (Module.frameDone(milliseconds)), and gets its turn, in which it shows the frame.
void framePresented();

}  // namespace platform::web
