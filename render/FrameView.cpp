#include "render/FrameView.h"

FrameView FrameView::fromContext(const iContext& context, int width, int height) {
    const ScreenView screen = ScreenView::fromContext(context, width, height);
    return {screen, view(screen.position, screen.position + screen.heading, screen.up)};
}
