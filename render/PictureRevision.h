#pragma once
// Two counts of the changes that show. The picture count: every operation that may alter the whole
// picture (an object made or recoloured, a camera or light change, a text or HUD change, a device set
// up, restored or resized, a window exposed) counts one. The placement count: a frame moved, or an
// object made or removed; such a change alters only the pixels the objects concerned covered before
// and cover now, which the scene finds out for itself. The frame loop draws only when either count
// moved since the last picture it presented, so a still scene costs no drawing at all; a frame after
// placement changes alone may redraw a part of the picture.
#include <cstdint>

// Something that shows has changed: the next frame is drawn, the whole picture.
void pictureChanged();
// Picture changes counted so far in this process.
std::uint64_t pictureRevision();

// A frame's placement changed, or an object came or went: the next frame is drawn.
void placementChanged();
// Placement changes counted so far in this process.
std::uint64_t placementRevision();

// A frame that redrew only a part of the picture saw changes while it drew (an object's texts, set as
// it is drawn), which may lie outside its part: the picture it presented does not show them, and the
// next frame is drawn, whole, even when nothing is counted after it.
void pictureOwed();
// Whether a frame is owed; asking settles it.
bool takePictureOwed();
