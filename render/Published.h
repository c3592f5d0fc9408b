#pragma once
// What the display hands to the device-side classes (lights, textures, graphics, meshes, the font):
// the graphics device and the sprite batch while a device exists, and the display itself for its size.
// Each is null while there is none; read them at the moment of use, never keep them past a release.
namespace platform {
class GraphicsDevice;
class SpriteBatch;
}  // namespace platform
class iDisplay;

platform::GraphicsDevice* DisplayDevice();
platform::SpriteBatch* DisplaySprites();
iDisplay* DisplayAddress();

// Called by the display: at a successful setup, at its release (both null), at construction and
// destruction.
void publishDevice(platform::GraphicsDevice* device, platform::SpriteBatch* sprites);
void setDisplayAddress(iDisplay* display);
