#pragma once
// The OpenGL 3.3 core graphics backend, on SDL's GL context.
#include "platform/Graphics.h"
#include "platform/services/image/GraphicsImage.h"

namespace platform {

// Installs the GL backend: call once in main(), before the display component is created.
void useGlGraphics();

// The back buffer as it stands (rows top first): for tests and screenshots. False for a device of
// another backend.
bool readBackBuffer(GraphicsDevice* device, RgbaImage& image);

}  // namespace platform
