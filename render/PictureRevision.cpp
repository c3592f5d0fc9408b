#include "render/PictureRevision.h"

namespace {
std::uint64_t changes = 0;
std::uint64_t moves = 0;
bool owed = false;
}  // namespace

void pictureChanged() { ++changes; }
std::uint64_t pictureRevision() { return changes; }

void placementChanged() { ++moves; }
std::uint64_t placementRevision() { return moves; }

void pictureOwed() { owed = true; }
bool takePictureOwed() {
    const bool was = owed;
    owed = false;
    return was;
}
