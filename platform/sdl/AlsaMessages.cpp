#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The library's error-handler signature, from its public C interface.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loaded here and kept: SDL opens the same library later and meets the handler set on it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropMessage);
}

}  // namespace platform
