#include "platform/sdl/MessageBox.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

// The process showing a box; 0 while none is shown. A process forked meanwhile is the box's.
std::atomic<pid_t> showingBox{0};

void boxEndsWithProgram() {
    pid_t program = showingBox.load();
    if (program == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != program) _exit(1);
}

}  // namespace

void showMessageBox(Uint32 flags, const char* caption, const char* text, SDL_Window* owner) {
    static const bool registered = pthread_atfork(nullptr, nullptr, boxEndsWithProgram) == 0;
    (void)registered;
    showingBox = getpid();
    SDL_ShowSimpleMessageBox(flags, caption, text, owner);
    showingBox = 0;
}

}  // namespace platform
