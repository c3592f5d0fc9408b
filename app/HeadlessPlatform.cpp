/*
 * Fills each platform slot through its use function, with the caller's backend or a null one.
 * Backends handed in stay the caller's and must outlive this object; the windowing made here and
 * the text raster are owned by it.
 */
#include "app/HeadlessPlatform.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "platform/TextRaster.h"
#include "platform/Windowing.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullGraphics.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullTextRaster.h"
#include "platform/null/NullWindowing.h"

HeadlessPlatform::HeadlessPlatform(HeadlessBackends given) {
    // Made only when none was given, so the destructor never deletes a caller's windowing.
    if (!given.windowing) ownWindowing = std::make_unique<platform::NullWindowing>();
    windows = given.windowing ? given.windowing : ownWindowing.get();
    platform::useWindowing(windows);
    platform::useDialogs(given.dialogs);
    platform::useNullInput(given.input);
    platform::useClock(given.clock);
    platform::useNullGraphics();
    platform::useNullAudio();
    text = std::make_unique<platform::NullTextRaster>();
    platform::useTextRaster(text.get());
}

HeadlessPlatform::~HeadlessPlatform() {
    // Members are freed after this body, so the slots are emptied while the backends still exist.
    platform::useTextRaster(nullptr);
    platform::useAudio(nullptr);
    platform::useGraphics(nullptr);
    platform::useClock(nullptr);
    platform::useNullInput(nullptr);
    platform::useDialogs(nullptr);
    platform::useWindowing(nullptr);
}
