#pragma once

namespace platform {

// SDL wakes a loop that waits for events by sending an event to one of the program's windows over an
// X connection of its own. When that window has just been destroyed on the main connection (the
// dialog's window after F1, a window replaced by another), the server refuses the send with
// BadWindow, and Xlib's default answer to any refused request is to end the process. Only that
// refusal is let pass, since nothing is lost with a window that is gone; every other X error goes
// on to the handler that was there before. Both calls do nothing without X.
//
// The refusal is reported whenever that connection is next read, which may be as late as SDL's
// video stopping: SDL then puts back the handler it found when its video started, and closes its
// connections after that. So the refusal is let pass beneath SDL (call before its video starts) and
// over SDL's own handler (call once its video is up), for every start of its video.
void tolerateWakeupsBeneathVideo();
void tolerateWakeupsOverVideo();

}  // namespace platform
