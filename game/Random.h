#pragma once
// The players' pseudo-random generator: a linear congruential generator with one state per thread,
// state = state x 214013 + 2531011 (mod 2^32), each value (state >> 16) & 0x7FFF, so 0..32767.
// The C library's generator differs between platforms; the moves of a match depend on these values.
#include <cstdint>

constexpr int RANDOM_MAX = 0x7FFF;

// Sets the state (1 before the first call in a thread).
void seedRandom(std::uint32_t seed);
// Advances the state and returns 0..RANDOM_MAX.
int nextRandom();
