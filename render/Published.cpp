/*
 * Holds three file-local pointers that start null; the two setters overwrite them without deleting
 * what was there, and the getters return whatever was stored last.
 */
#include "render/Published.h"
#include "render/DisplayAddress.h"

namespace {
platform::GraphicsDevice* device = nullptr;
platform::SpriteBatch* sprites = nullptr;
iDisplay* display = nullptr;
}  // namespace

platform::GraphicsDevice* DisplayDevice() { return device; }
platform::SpriteBatch* DisplaySprites() { return sprites; }
iDisplay* DisplayAddress() { return display; }

void publishDevice(platform::GraphicsDevice* d, platform::SpriteBatch* s) {
    device = d;
    sprites = s;
}

void setDisplayAddress(iDisplay* d) { display = d; }
