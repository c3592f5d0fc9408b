#include "platform/sdl/AlsaCards.h"

#include <dlfcn.h>

namespace platform {

bool alsaHasCard() {
    // Loaded and kept, as SDL loads the same library later.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return true;
    using NextCard = int (*)(int* card);
    auto next = reinterpret_cast<NextCard>(dlsym(alsa, "snd_card_next"));
    int card = -1;
    if (!next || next(&card) < 0) return true;
    return card >= 0;
}

}  // namespace platform
