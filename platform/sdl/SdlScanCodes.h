#pragma once
// SDL's scan codes (USB usage ids) as the PC set-1 codes keyboard events carry.
#include <SDL.h>

#include <cstdint>

namespace platform {

// 0 for a key set 1 has no code for.
std::uint32_t setOneCode(SDL_Scancode code);

}  // namespace platform
