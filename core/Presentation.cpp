#include "core/Presentation.h"

namespace {
const Presentation defaults;
const Presentation* inUse = nullptr;
}  // namespace

void usePresentation(const Presentation* presentation) { inUse = presentation; }
const Presentation& presentationInUse() { return inUse ? *inUse : defaults; }
