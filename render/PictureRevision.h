#pragma once
// One count of the changes that show: every operation that alters what a frame would draw (an object
// made, removed, moved or recoloured, a camera or light change, a text or HUD change, a device set up,
// restored or resized, a window exposed) counts one. The frame loop draws only when the count moved
// since the last picture it presented, so a still scene costs no drawing at all.
#include <cstdint>

// Something that shows has changed: the next frame is drawn.
void pictureChanged();
// Changes counted so far in this process.
std::uint64_t pictureRevision();
