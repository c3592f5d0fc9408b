#pragma once
// What the display hands to the device-side classes (lights, textures, graphics, meshes, the font):
// the graphics device and the sprite batch while a device exists (the display itself: DisplayAddress.h).
// Each is null while there is none; read them at the moment of use, never keep them past a release.
namespace platform {
class GraphicsDevice;
class SpriteBatch;
}  // namespace platform

platform::GraphicsDevice* DisplayDevice();
platform::SpriteBatch* DisplaySprites();

// Called by the display: at a successful setup and at its release (both null).
void publishDevice(platform::GraphicsDevice* device, platform::SpriteBatch* sprites);
