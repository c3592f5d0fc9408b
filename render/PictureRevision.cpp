#include "render/PictureRevision.h"

namespace {
std::uint64_t changes = 0;
}  // namespace

void pictureChanged() { ++changes; }
std::uint64_t pictureRevision() { return changes; }
