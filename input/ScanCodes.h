#pragma once
// The keyboard's scan codes (PC set 1; extended keys 0x80 + code) and the system's key numbers, the
// rows of the key-name table.
#include <cstdint>

// The key number of a scan code; -1 for a key the system does not track.
int keyNumber(std::uint32_t scanCode);
