#include "core/Presentation.h"

namespace {
const Presentation defaults;
const Presentation* inUse = nullptr;
}  // namespace

void usePresentation(const Presentation* presentation) { inUse = presentation; }
const Presentation& presentationInUse() { return inUse ? *inUse : defaults; }
int windowedWidth() { return presentationInUse().clientWidth > 0 ? presentationInUse().clientWidth : 800; }
int windowedHeight() { return presentationInUse().clientHeight > 0 ? presentationInUse().clientHeight : 600; }
